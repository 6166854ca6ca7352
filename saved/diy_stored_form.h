#pragma once
// The stored form of the DIY slimes: three texts in the key-value store, one element per slime
// in creation order (element i belongs to picture file i).
//
//   "DIY_Slime_Save"               names joined with "%"                 Blob%
//   "DIY_Slime_Color_Save"         R,G,B with ",%" between slimes        1,0.5,0,%0,0,1
//   "DIY_Slime_Topping_And_Color"  one entry per slime, each ended by ";"
//                                    no decoration            ;
//                                    decoration, no colours   heart:;
//                                    recoloured decoration    heart:1&0&0|0&1&0|0&0&1|;
//                                  A slime made without decoration is first written as
//                                  "None:;" and later as ";"; both read back as none.
//
// Colour components are written as the shortest general decimal form of a float with at most
// 7 significant digits ("1", "0.5", "0.9215686"), always with "." whatever the locale; alpha
// is not stored.
//
// Damaged values never stop loading, and no slime that can be read is lost. The number of
// slimes is the creation count, raised to cover any slime whose name and colour both stand
// beyond it (the count is written before those two, so a lost count write leaves them
// longer). A slime whose name, colour or decoration element is missing or does not parse gets
// that part's default: an empty name, white, no decoration (or no decoration colours). The
// next creation rewrites all three texts from the loaded slimes, which repairs them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog_records.h"
#include "platform/math/vec.h"

namespace game {

inline constexpr std::string_view Key_DIY_Slime_Save = "DIY_Slime_Save";
inline constexpr std::string_view Key_DIY_Slime_Color_Save = "DIY_Slime_Color_Save";
inline constexpr std::string_view Key_DIY_Slime_Topping_And_Color = "DIY_Slime_Topping_And_Color";

// One slime as the texts hold it (the decoration by its sprite name; "" = none).
struct DiyStoredRecord {
  std::string name;
  eng::Color color = eng::Color::white();
  std::string decoration;
  std::optional<Color_Decoration_List> decorationColors;
};

// "1", "0.5", "0.9215686": locale-independent.
std::string formatDiyComponent(float value);
// A decimal number text (an exponent allowed), trimmed; nullopt when it is not one whole
// finite number.
std::optional<float> parseDiyComponent(std::string_view text);

// C1|C2|C3| with each colour R&G&B.
std::string diyDecorationColorsText(const Color_Decoration_List& colors);
// The entry of a stored slime: ";" without decoration, else name ":" [colours] ";".
std::string diyDecorationEntry(std::string_view spriteName, const Color_Decoration_List* colors);
// The entry of the slime being created: nameSave (a sprite name or "None") ":" [colours] ";".
std::string diyNewDecorationEntry(std::string_view nameSave, const Color_Decoration_List* colors);

std::string diyNamesText(const std::vector<std::string>& names);
std::string diyColorsText(const std::vector<eng::Color>& colors);

struct DiyLoadResult {
  std::vector<DiyStoredRecord> records;
  std::vector<std::string> problems;  // one line per damaged element that was repaired
};

// The most slimes any of the three texts has an element for (names, colours, or decoration
// entries counted by their ";"). A creation count past it, with no picture file either, is a
// damaged count rather than slimes.
size_t diyStoredSlimeCount(std::string_view names, std::string_view colors, std::string_view toppings);

// Reads the three texts back for `createdCount` slimes (see the top of this file for what a
// damaged value gives).
DiyLoadResult parseDiyStoredForm(std::string_view names, std::string_view colors, std::string_view toppings,
                                 int createdCount);

}  // namespace game
