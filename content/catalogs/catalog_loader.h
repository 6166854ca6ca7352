#pragma once
// The designer catalogs as JSON files in assets/, one per resource name ("SlimeTypeData.json",
// "SlimeType.json", "ColorType.json", "DecorationsType.json", "SlimeText.json"). Each file is
// an object holding the asset's one array under the array field's name:
//
//   { "dataTypes": [ { "m_Name": "Bubblegum", "m_Material": {...}, ... }, ... ] }
//
// Media fields hold an asset NAME, or an object {"name": ..., "color": "#rrggbb[aa]",
// "texture": <texture field>} when the entry also says how its stand-in should look; null is
// none. See catalog_media.h for how names resolve. Colours of a material are "#rrggbb".
//
// A file that is missing or not the shape above gives an empty catalog; an item that is not
// right (a field of the wrong type, a missing name, a channel outside 0..255) is skipped.
// Both are logged; nothing throws.
#include <memory>
#include <string>

#include "core/catalog_source.h"
#include "platform/scene/scene.h"

namespace content {

std::shared_ptr<game::SlimeTypeData> parseSlimeTypeData(eng::Resources& res, const std::string& text,
                                                        const std::string& resourceName);
std::shared_ptr<game::SlimeType> parseSlimeType(eng::Resources& res, const std::string& text,
                                                const std::string& resourceName);
std::shared_ptr<game::ColorType> parseColorType(eng::Resources& res, const std::string& text,
                                                const std::string& resourceName);
std::shared_ptr<game::DecorationsType> parseDecorationsType(eng::Resources& res, const std::string& text,
                                                            const std::string& resourceName);
std::shared_ptr<game::SlimeText> parseSlimeText(eng::Resources& res, const std::string& text,
                                                const std::string& resourceName);

// Loads through Resources::loadAsset, so each catalog is read and parsed once per world.
class JsonCatalogSource : public game::CatalogSource {
 public:
  explicit JsonCatalogSource(eng::Resources& resources) : resources_(resources) {}
  std::shared_ptr<const game::SlimeTypeData> slimeTypeData(const std::string& resourceName) override;
  std::shared_ptr<const game::SlimeType> slimeType(const std::string& resourceName) override;
  std::shared_ptr<const game::ColorType> colorType(const std::string& resourceName) override;
  std::shared_ptr<const game::DecorationsType> decorationsType(const std::string& resourceName) override;
  std::shared_ptr<const game::SlimeText> slimeText(const std::string& resourceName) override;

 private:
  eng::Resources& resources_;  // the world's; the world owns both this service and them
};

// Sets the world's CatalogSource to the JSON catalogs of its assets folder.
void installCatalogs(eng::World& world);

}  // namespace content
