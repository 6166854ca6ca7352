#pragma once
// Small text helpers the game's stored lists and values share.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Without leading and trailing white space (space, tab, new line, carriage return, vertical
// tab, form feed).
std::string_view trimBlanks(std::string_view text);

// An unlock list as stored: names separated by ",". Every piece is trimmed and pieces that are
// empty after trimming are dropped; a name that occurs twice stays twice.
std::vector<std::string> readUnlockList(std::string_view stored);
// The stored form: the names in order joined by a single ",", nothing after the last one;
// an empty list is the empty text.
std::string writeUnlockList(const std::vector<std::string>& names);

}  // namespace game
