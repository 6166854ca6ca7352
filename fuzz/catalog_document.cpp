// A catalog document as read from the assets folder: any text, read as each of the five
// catalogs. Nothing throws, and every record kept has its numbers inside their ranges.
#include <string>

#include "content/catalogs/catalog_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::textOf(data, size));
  eng::World world;
  eng::Resources& res = world.resources();

  const auto slimeTypes = content::parseSlimeTypeData(res, text, "SlimeTypeData.json");
  for (const auto& d : slimeTypes->dataTypes)
    fuzz::check(d.m_money_Unlock >= 0, "a slime type's price is not negative");
  const auto creatorSlimes = content::parseSlimeType(res, text, "SlimeType.json");
  for (const auto& s : creatorSlimes->itemSlimes)
    fuzz::check(s.m_MoneyUnlock >= 0, "a creator slime's price is not negative");
  const auto colors = content::parseColorType(res, text, "ColorType.json");
  for (const auto& c : colors->itemColors) {
    for (int channel : {c.m_red, c.m_green, c.m_blue})
      fuzz::check(channel >= 0 && channel <= 255, "a colour channel is within 0..255");
    fuzz::check(c.m_Money_Unlock >= 0, "a colour's price is not negative");
  }
  const auto decorations = content::parseDecorationsType(res, text, "DecorationsType.json");
  for (const auto& d : decorations->itemDecorations)
    fuzz::check(d.m_money_unlock >= 0, "a decoration's price is not negative");
  content::parseSlimeText(res, text, "SlimeText.json");
  return 0;
}
