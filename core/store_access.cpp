/*
 * Puts a layer of checks between the game and the key-value store service. Each read or write
 * looks the service up in the world anew, and reads pass the caller's default on to the store.
 * When a read gives back that same default, the key is probed again to tell a stored value that
 * happens to equal it from one of another kind, which is logged. Two further helpers shorten texts
 * for the log and add numbers without wrapping.
 */
#include "core/store_access.h"

#include <cmath>
#include <limits>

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
void usingDefault(std::string_view key, std::string_view what, std::string_view fallback) {
  eng::log::warning("the saved \"" + std::string(key) + "\" is not " + std::string(what) + "; using " +
                    std::string(fallback));
}
// The store gives the default for a key of another kind; two different defaults tell the
// kinds apart without a second look at the store's own types.
bool holdsInt(const eng::KeyValueStore& s, std::string_view key) {
  // With 0 stored, the second read gives 0 instead of 1, so the key holds a number; with a text
  // stored, the reads give 0 and 1, just the defaults, and the result is false.
  return s.getInt(key, 0) != 0 || s.getInt(key, 1) != 1;
}
bool holdsReal(const eng::KeyValueStore& s, std::string_view key) {
  return s.getReal(key, 0) != 0 || s.getReal(key, 1) != 1;
}
bool holdsText(const eng::KeyValueStore& s, std::string_view key) {
  return !s.getText(key, "").empty() || s.getText(key, "-") != "-";
}
}  // namespace

bool storeHasKey(eng::World& world, std::string_view key) {
  auto* s = storeOf(world);
  return s && s->hasKey(key);
}

int storeGetInt(eng::World& world, std::string_view key, int fallback) {
  auto* s = storeOf(world);
  if (!s) return fallback;
  const int v = s->getInt(key, fallback);
  // A value other than the fallback must have come from the store. The hasKey test keeps a key
  // that was never saved from causing a warning.
  if (v == fallback && s->hasKey(key) && !holdsInt(*s, key))
    usingDefault(key, "a whole number", std::to_string(fallback));
  return v;
}

double storeGetReal(eng::World& world, std::string_view key, double fallback) {
  auto* s = storeOf(world);
  if (!s) return fallback;
  const double v = s->getReal(key, fallback);
  // Tested before the comparison below, because nan equals nothing, itself included, and would
  // slip past it.
  if (!std::isfinite(v)) {
    usingDefault(key, "a finite number", std::to_string(fallback));
    return fallback;
  }
  if (v == fallback && s->hasKey(key) && !holdsReal(*s, key))
    usingDefault(key, "a number", std::to_string(fallback));
  return v;
}

std::string storeGetText(eng::World& world, std::string_view key, std::string_view fallback) {
  auto* s = storeOf(world);
  if (!s) return std::string(fallback);
  std::string v = s->getText(key, fallback);
  if (v == fallback && s->hasKey(key) && !holdsText(*s, key))
    usingDefault(key, "a text", "\"" + storeTextForLog(fallback) + "\"");
  return v;
}

void storeSetInt(eng::World& world, std::string_view key, int value) {
  if (auto* s = storeOf(world))
    s->setInt(key, value);
  else
    dropped(key);
}

void storeSetReal(eng::World& world, std::string_view key, double value) {
  if (auto* s = storeOf(world))
    s->setReal(key, value);
  else
    dropped(key);
}

void storeSetText(eng::World& world, std::string_view key, std::string_view value) {
  if (auto* s = storeOf(world))
    s->setText(key, value);
  else
    dropped(key);
}

std::string storeTextForLog(std::string_view text) {
  constexpr size_t kMax = 60;
  if (text.size() <= kMax) return std::string(text);
  // The limit counts bytes. If a two-byte UTF-8 character fills bytes 59 and 60, byte 60 is a
  // continuation byte, so cut steps back to 59 and the character is left out whole.
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

int addSaturating(int a, long long b) {
  // Summed in long long so that the overflow can be seen: 2147483647 + 1 gives 2147483648 there,
  // and the result is held at 2147483647.
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace game
