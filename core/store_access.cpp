#include "core/store_access.h"

#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace game {

namespace {
eng::KeyValueStore* storeOf(eng::World& world) {
  return world.services().get<eng::KeyValueStore>();
}
void dropped(std::string_view key) {
  eng::log::warning("no key-value store in this world; \"" + std::string(key) + "\" was not saved");
}
}  // namespace

bool storeHasKey(eng::World& world, std::string_view key) {
  auto* s = storeOf(world);
  return s && s->hasKey(key);
}

int storeGetInt(eng::World& world, std::string_view key, int fallback) {
  auto* s = storeOf(world);
  return s ? s->getInt(key, fallback) : fallback;
}

std::string storeGetText(eng::World& world, std::string_view key, std::string_view fallback) {
  auto* s = storeOf(world);
  return s ? s->getText(key, fallback) : std::string(fallback);
}

void storeSetInt(eng::World& world, std::string_view key, int value) {
  if (auto* s = storeOf(world))
    s->setInt(key, value);
  else
    dropped(key);
}

void storeSetText(eng::World& world, std::string_view key, std::string_view value) {
  if (auto* s = storeOf(world))
    s->setText(key, value);
  else
    dropped(key);
}

}  // namespace game
