/*
 * Converts between UTF-8 bytes and code points. decode() reads a lead byte, checks that its
 * continuation bytes are there, and only then assembles and range-checks the value; a failure at
 * any stage emits one U+FFFD and moves on a single byte, so every pass of the loop advances.
 * encode() maps surrogates and values past the limit to U+FFFD, so what it writes decodes without
 * error.
 */
#include "platform/ui/utf8.h"

namespace eng::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

std::u32string decode(std::string_view s) {
  std::u32string out;
  // Each code point takes at least one byte, so this is enough room for the whole result.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = i + extra < s.size();  // a sequence cut off by the end of the text is malformed
    for (size_t k = 1; ok && k <= extra; ++k) ok = isContinuation(static_cast<unsigned char>(s[i + k]));
    if (!ok) {
      // E2 82 at the end of the text gives two U+FFFD: the lead fails here, then 82 alone is no
      // valid lead.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
    for (size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 assembles to 0, below kMin[1] = 0x80, so NUL has only its one-byte form.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string encode(char32_t cp) {
  std::string out;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
  return out;
}

std::string encode(std::u32string_view cps) {
  std::string out;
  for (char32_t cp : cps) out += encode(cp);
  return out;
}

size_t length(std::string_view s) {
  return decode(s).size();
}

}  // namespace eng::utf8
