#pragma once
// UTF-8 text as the UI counts it: characters are code points. Malformed bytes decode to
// U+FFFD one byte at a time, so nothing typed or stored can stall a loop.
#include <string>
#include <string_view>

namespace eng::utf8 {

std::u32string decode(std::string_view text);
std::string encode(char32_t codePoint);
std::string encode(std::u32string_view codePoints);
size_t length(std::string_view text);  // in code points

}  // namespace eng::utf8
