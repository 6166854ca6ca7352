/*
 * Five typed loaders go through one template, which asks the world's CatalogSource service for an
 * asset by name. Nothing is cached here, so each call goes to the source again.
 */
#include "core/catalog_source.h"

#include "platform/log/log.h"

namespace game {

namespace {

// T appears only in the return type, so callers must spell it out, while Fn is deduced. Fn points
// to a virtual member function, so the call reaches the implementing class.
template <class T, class Fn>
std::shared_ptr<const T> load(eng::World& world, const char* name, Fn fn) {
  std::shared_ptr<const T> got;
  if (CatalogSource* source = world.services().get<CatalogSource>())
    got = (source->*fn)(name);
  else
    eng::log::warning(std::string("catalog '") + name +
                      "': no catalog source is set in this world; using an empty one");
  // Covers a source that returned null as well as a missing one; only the missing one is logged
  // here.
  return got ? got : std::make_shared<const T>();
}

}  // namespace

std::shared_ptr<const SlimeTypeData> loadSlimeTypeData(eng::World& world) {
  return load<SlimeTypeData>(world, kSlimeTypeDataAsset, &CatalogSource::slimeTypeData);
}
std::shared_ptr<const SlimeType> loadSlimeType(eng::World& world) {
  return load<SlimeType>(world, kSlimeTypeAsset, &CatalogSource::slimeType);
}
std::shared_ptr<const ColorType> loadColorType(eng::World& world) {
  return load<ColorType>(world, kColorTypeAsset, &CatalogSource::colorType);
}
std::shared_ptr<const DecorationsType> loadDecorationsType(eng::World& world) {
  return load<DecorationsType>(world, kDecorationsTypeAsset, &CatalogSource::decorationsType);
}
std::shared_ptr<const SlimeText> loadSlimeText(eng::World& world) {
  return load<SlimeText>(world, kSlimeTextAsset, &CatalogSource::slimeText);
}

}  // namespace game
