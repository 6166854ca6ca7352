/*
 * Converts the created slimes to three texts and back. The writers and parseDiyStoredForm must
 * agree on the separators and on the order of the elements, because an element's position is all
 * that ties a name, a colour and a decoration to the same slime. Numbers pass through
 * formatDiyComponent and parseDiyComponent in both directions. Nothing here reads the store or
 * writes the log: damage is described in the result's problems, and the caller reports it.
 */
#include "saved/diy_stored_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/store_access.h"
#include "core/text_util.h"

namespace game {

namespace {

// Every piece between separators, empty ones included ("" gives one empty piece).
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  // The pieces are views into text, which must outlive them. A closing separator gives an empty
  // last piece: "a;b;" splits into "a", "b" and "".
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string joinTriple(eng::Color c, char separator) {
  std::string out = formatDiyComponent(c.r);
  out += separator;
  out += formatDiyComponent(c.g);
  out += separator;
  out += formatDiyComponent(c.b);
  return out;
}

// R, G, B from the first three fields, alpha 1; nullopt when one of them is missing or is not
// a number.
std::optional<eng::Color> readTriple(const std::vector<std::string_view>& fields) {
  // Fields after the third are ignored.
  if (fields.size() < 3) return std::nullopt;
  auto r = parseDiyComponent(fields[0]);
  auto g = parseDiyComponent(fields[1]);
  auto b = parseDiyComponent(fields[2]);
  if (!r || !g || !b) return std::nullopt;
  return eng::Color{*r, *g, *b, 1};
}

std::string quoted(std::string_view text) {
  return "\"" + storeTextForLog(text) + "\"";
}

}  // namespace

std::string formatDiyComponent(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating zero, so the string is cut at the returned end.
  return std::string(buffer, end);
}

std::optional<float> parseDiyComponent(std::string_view text) {
  text = trimBlanks(text);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Parsing must reach the end of the text, so "0.5x" is refused. The finite check is needed
  // because from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string diyDecorationColorsText(const Color_Decoration_List& colors) {
  return joinTriple(colors.m_color_1, '&') + "|" + joinTriple(colors.m_color_2, '&') + "|" +
         joinTriple(colors.m_color_3, '&') + "|";
}

std::string diyDecorationEntry(std::string_view spriteName, const Color_Decoration_List* colors) {
  // A slime without decoration still needs its entry; leaving it out would shift the decorations
  // of the slimes after it by one.
  if (spriteName.empty()) return ";";
  return diyNewDecorationEntry(spriteName, colors);
}

std::string diyNewDecorationEntry(std::string_view nameSave, const Color_Decoration_List* colors) {
  std::string entry(nameSave);
  entry += ':';
  if (colors) entry += diyDecorationColorsText(*colors);
  entry += ';';
  return entry;
}

std::string diyNamesText(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += '%';
    out += names[i];
  }
  return out;
}

std::string diyColorsText(const std::vector<eng::Color>& colors) {
  std::string out;
  for (size_t i = 0; i < colors.size(); ++i) {
    out += joinTriple(colors[i], ',');
    if (i + 1 < colors.size()) out += ",%";
  }
  return out;
}

// Names and colours have separators between elements, so their count is the separators plus one,
// while each decoration entry brings its own ";". "a%b" counts 2, and "heart:;;" also counts 2.
size_t diyStoredSlimeCount(std::string_view names, std::string_view colors, std::string_view toppings) {
  const size_t nameCount = names.empty() ? 0 : size_t(std::count(names.begin(), names.end(), '%')) + 1;
  const size_t colorCount = colors.empty() ? 0 : size_t(std::count(colors.begin(), colors.end(), '%')) + 1;
  const size_t entryCount = size_t(std::count(toppings.begin(), toppings.end(), ';'));
  return std::max({nameCount, colorCount, entryCount});
}

DiyLoadResult parseDiyStoredForm(std::string_view names, std::string_view colors, std::string_view toppings,
                                 int createdCount) {
  DiyLoadResult result;
  // An empty text holds no element, except that the names of one slime without a name are
  // also "": with colours stored, that is one empty name.
  const std::vector<std::string_view> colorList =
      colors.empty() ? std::vector<std::string_view>{} : splitAt(colors, '%');
  const std::vector<std::string_view> nameList =
      names.empty() && colorList.empty() ? std::vector<std::string_view>{} : splitAt(names, '%');
  // No test for an empty text is needed here, since the single empty piece it gives reads as no
  // decoration.
  const std::vector<std::string_view> toppingList = splitAt(toppings, ';');

  size_t count = createdCount > 0 ? size_t(createdCount) : 0;
  // Slimes past the count whose name and colour were both written: the count was lost.
  const size_t written = std::min(nameList.size(), colorList.size());
  if (written > count) {
    result.problems.push_back("the creation count " + std::to_string(count) + " is behind the " +
                              std::to_string(written) + " stored slimes; all of them are kept");
    count = written;
  }

  result.records.resize(count);
  // One slime with an empty names text is not reported, because that is also how a single unnamed
  // slime is stored.
  if (nameList.size() < count && !(count == 1 && names.empty()))
    result.problems.push_back("the stored names cover " + std::to_string(nameList.size()) + " of " +
                              std::to_string(count) + " slimes; the others have no name");
  for (size_t i = 0; i < count; ++i) {
    DiyStoredRecord& record = result.records[i];
    if (i < nameList.size()) record.name = std::string(nameList[i]);
    if (i >= colorList.size()) {
      result.problems.push_back("slime " + std::to_string(i) + " has no stored colour; white");
      continue;
    }
    std::vector<std::string_view> fields = splitAt(colorList[i], ',');
    // A colour with another one after it ends in a comma, as in "1,0.5,0,", which leaves an empty
    // last field to drop.
    if (!fields.empty() && trimBlanks(fields.back()).empty()) fields.pop_back();
    if (auto c = readTriple(fields))
      record.color = *c;
    else
      result.problems.push_back("slime " + std::to_string(i) + " has the unreadable colour " +
                                quoted(colorList[i]) + "; white");
  }

  // Kept apart from the colour loop, which skips ahead when a colour is missing; such a slime
  // still gets its decoration. Entries past the count are ignored.
  for (size_t i = 0; i < toppingList.size() && i < count; ++i) {
    std::string_view entry = trimBlanks(toppingList[i]);
    if (entry.empty()) continue;
    DiyStoredRecord& record = result.records[i];
    const size_t colon = entry.find(':');
    // Without a colon the position is npos, and substr then takes the whole entry as the name.
    record.decoration = std::string(trimBlanks(entry.substr(0, colon)));
    if (colon == std::string_view::npos) continue;
    std::string_view rest = trimBlanks(entry.substr(colon + 1));
    if (rest.empty()) continue;
    // "1&0&0|0&1&0|0&0&1|" splits into four pieces, the last one empty; only the first three are
    // read. A missing piece leaves its colour unset.
    std::vector<std::string_view> pieces = splitAt(rest, '|');
    std::optional<eng::Color> three[3];
    for (size_t k = 0; k < 3 && k < pieces.size(); ++k)
      three[k] = readTriple(splitAt(trimBlanks(pieces[k]), '&'));
    // The colours are taken all together or not at all, so one unreadable colour drops the tint
    // but keeps the decoration.
    if (three[0] && three[1] && three[2])
      record.decorationColors.emplace(*three[0], *three[1], *three[2]);
    else
      result.problems.push_back("slime " + std::to_string(i) + " has the unreadable decoration colours " +
                                quoted(rest) + "; shown untinted");
  }
  return result;
}

}  // namespace game
