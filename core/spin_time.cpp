/*
 * Converts a spin time to and from text of the form hour:minute:second|day:month:year. Parsing
 * splits at the bar, then each half at its colons, and gives nothing when a piece is missing,
 * extra or not an int.
 */
#include "core/spin_time.h"

#include <array>
#include <charconv>
#include <vector>

#include "core/text_util.h"

namespace game {

namespace {

// Keeps empty pieces: "5::7" gives "5", "" and "7". The views point into text, which must outlive
// them.
std::vector<std::string_view> splitAt(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t from = 0;
  while (true) {
    size_t at = text.find(sep, from);
    out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

std::optional<int> parseInt(std::string_view piece) {
  piece = trimBlanks(piece);
  int value = 0;
  auto [end, err] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // from_chars stops at the first character it can't use, so end must reach the piece's end: "12x"
  // is refused.
  if (piece.empty() || err != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// Three numbers joined by ":".
std::optional<std::array<int, 3>> parseTriple(std::string_view text) {
  auto parts = splitAt(text, ':');
  if (parts.size() != 3) return std::nullopt;
  std::array<int, 3> out{};
  for (size_t i = 0; i < 3; ++i) {
    auto v = parseInt(parts[i]);
    if (!v) return std::nullopt;
    out[i] = *v;
  }
  return out;
}

}  // namespace

std::optional<eng::LocalDateTime> parseSpinTime(std::string_view text) {
  auto pieces = splitAt(text, '|');
  if (pieces.size() != 2) return std::nullopt;
  auto time = parseTriple(pieces[0]);  // hour, minute, second
  auto date = parseTriple(pieces[1]);  // day, month, year
  if (!time || !date) return std::nullopt;
  // The text has the day first but fromFields takes the year first, so "9:5:0|7:3:2024" passes
  // 2024, 3, 7, 9, 5, 0.
  return eng::LocalDateTime::fromFields((*date)[2], (*date)[1], (*date)[0], (*time)[0], (*time)[1],
                                        (*time)[2]);
}

// Writes no leading zeros; parseSpinTime reads this form back.
std::string formatSpinTime(eng::LocalDateTime t) {
  return std::to_string(t.hour()) + ":" + std::to_string(t.minute()) + ":" + std::to_string(t.second()) +
         "|" + std::to_string(t.day()) + ":" + std::to_string(t.month()) + ":" + std::to_string(t.year());
}

}  // namespace game
