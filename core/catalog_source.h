#pragma once
// Where the game gets its designer catalogs: a world service
// (world.services().get<CatalogSource>()) that returns a loaded asset by resource name.
//
// The game code never parses anything itself; content/ implements this over the asset files
// (content/catalogs/catalog_loader.h). Every call returns a catalog, never null: a catalog
// that cannot be loaded comes back empty, and the loader has logged why.
#include <memory>
#include <string>

#include "core/catalog_records.h"

namespace game {

class CatalogSource {
 public:
  virtual ~CatalogSource() = default;
  virtual std::shared_ptr<const SlimeTypeData> slimeTypeData(const std::string& resourceName) = 0;
  virtual std::shared_ptr<const SlimeType> slimeType(const std::string& resourceName) = 0;
  virtual std::shared_ptr<const ColorType> colorType(const std::string& resourceName) = 0;
  virtual std::shared_ptr<const DecorationsType> decorationsType(const std::string& resourceName) = 0;
  virtual std::shared_ptr<const SlimeText> slimeText(const std::string& resourceName) = 0;
};

// The resource names the game loads the catalogs by.
inline constexpr const char* kSlimeTypeDataAsset = "SlimeTypeData";
inline constexpr const char* kSlimeTypeAsset = "SlimeType";
inline constexpr const char* kColorTypeAsset = "ColorType";
inline constexpr const char* kDecorationsTypeAsset = "DecorationsType";
inline constexpr const char* kSlimeTextAsset = "SlimeText";

// The world's catalogs; when no source is set, every catalog is empty (with a log line), so a
// caller never has to test for null.
std::shared_ptr<const SlimeTypeData> loadSlimeTypeData(eng::World& world);
std::shared_ptr<const SlimeType> loadSlimeType(eng::World& world);
std::shared_ptr<const ColorType> loadColorType(eng::World& world);
std::shared_ptr<const DecorationsType> loadDecorationsType(eng::World& world);
std::shared_ptr<const SlimeText> loadSlimeText(eng::World& world);

}  // namespace game
