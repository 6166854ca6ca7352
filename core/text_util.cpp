/*
 * Trims blanks and converts unlock lists between their stored comma-separated text and a vector of
 * names.
 */
#include "core/text_util.h"

namespace game {

namespace {
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

// The result views the caller's characters, so it is valid only as long as they are.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> readUnlockList(std::string_view stored) {
  std::vector<std::string> out;
  size_t from = 0;
  // "a, ,b" yields "a" and "b". After the last piece, from is size + 1, which ends the loop; an
  // empty text makes one pass and adds nothing.
  while (from <= stored.size()) {
    size_t at = stored.find(',', from);
    if (at == std::string_view::npos) at = stored.size();
    std::string_view piece = trimBlanks(stored.substr(from, at - from));
    if (!piece.empty()) out.emplace_back(piece);
    from = at + 1;
  }
  return out;
}

std::string writeUnlockList(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    out += names[i];
    if (i + 1 < names.size()) out += ',';
  }
  return out;
}

}  // namespace game
