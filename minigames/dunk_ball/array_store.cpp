/*
 * Saving packs the ints into a byte block and turns that into text; loading reverses the two
 * steps, checking the text, the block length and the kind byte before it converts an element. A
 * Conversion walks the block with a running index, so it needs Initialize() first and then one
 * call per element, in order.
 */
#include "minigames/dunk_ball/array_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/store_access.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace game::DunkBall {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the 6-bit value of a character, or -1 for one outside the alphabet, '=' included; the
// decoder relies on that to refuse misplaced fill.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string base64Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Each started group of three bytes becomes four characters, so 5 bytes reserve 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The lone byte sits at the top of the 24 bits: a 1 gives the sextets 0 and 16, written as AQ
    // before the fill.
    uint32_t v = uint32_t(bytes[i]) << 16;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += '=';
  }
  return out;
}

bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int fill = 0;
    // Fill counts only at the end of the last group. In AQ=A the final character is not '=', so
    // fill stays 0 and the '=' before it is rejected as a character.
    if (last && text[i + 3] == '=') fill = text[i + 2] == '=' ? 2 : 1;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      int s = k >= 4 - fill ? 0 : sextet(text[i + k]);
      if (s < 0) {
        out.clear();
        return false;
      }
      v = v << 6 | uint32_t(s);
    }
    out.push_back(uint8_t(v >> 16));
    // The cast keeps the low 8 bits, and each fill character means one byte fewer to emit.
    if (fill < 2) out.push_back(uint8_t(v >> 8));
    if (fill < 1) out.push_back(uint8_t(v));
  }
  return true;
}

void ArrayStore::Conversion::Initialize() {
  if constexpr (std::endian::native == std::endian::little) {
    endianDiff1 = 0;
    endianDiff2 = 0;
  } else {
    endianDiff1 = 3;
    endianDiff2 = 1;
  }
  // Elements begin after the kind byte at offset 0.
  idx = 1;
}

void ArrayStore::Conversion::ConvertInt32ToBytes(int value, std::vector<uint8_t>& bytes) {
  // The two offsets pick bytes 0, 1, 2, 3 on a little-endian host and 3, 2, 1, 0 on a big-endian
  // one, so 258 is written as 2, 1, 0, 0 on both.
  std::memcpy(byteBlock.data(), &value, 4);
  bytes[size_t(idx)] = byteBlock[size_t(endianDiff1)];
  bytes[size_t(idx) + 1] = byteBlock[size_t(1 + endianDiff2)];
  bytes[size_t(idx) + 2] = byteBlock[size_t(2 - endianDiff2)];
  bytes[size_t(idx) + 3] = byteBlock[size_t(3 - endianDiff1)];
  idx += 4;
}

// Uses the same index mapping in the other direction. Nothing here checks the range, so the caller
// must have made sure that four bytes remain at idx.
int ArrayStore::Conversion::ConvertBytesToInt32(const std::vector<uint8_t>& bytes) {
  byteBlock[size_t(endianDiff1)] = bytes[size_t(idx)];
  byteBlock[size_t(1 + endianDiff2)] = bytes[size_t(idx) + 1];
  byteBlock[size_t(2 - endianDiff2)] = bytes[size_t(idx) + 2];
  byteBlock[size_t(3 - endianDiff1)] = bytes[size_t(idx) + 3];
  idx += 4;
  int value = 0;
  std::memcpy(&value, byteBlock.data(), 4);
  return value;
}

std::string ArrayStore::encodeIntArray(const std::vector<int>& intArray) {
  std::vector<uint8_t> bytes(1 + 4 * intArray.size());
  bytes[0] = uint8_t(ArrayType::Int32);
  Conversion conversion;
  conversion.Initialize();
  for (int v : intArray) conversion.ConvertInt32ToBytes(v, bytes);
  return base64Encode(bytes);
}

bool ArrayStore::decodeIntArray(std::string_view key, std::string_view text, std::vector<int>& out) {
  out.clear();
  std::vector<uint8_t> bytes;
  // Text that is not Base64 at all is as damaged as a block of the wrong length.
  if (!base64Decode(text, bytes) || bytes.empty() || (bytes.size() - 1) % 4 != 0) {
    eng::log::error("Corrupt preference file for " + std::string(key));
    return false;
  }
  if (bytes[0] != uint8_t(ArrayType::Int32)) {
    eng::log::error(std::string(key) + " is not a " + "Int32" + " array");
    return false;
  }
  Conversion conversion;
  conversion.Initialize();
  size_t n = (bytes.size() - 1) / 4;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(conversion.ConvertBytesToInt32(bytes));
  return true;
}

bool ArrayStore::SetIntArray(eng::World& world, std::string_view key, const std::vector<int>& intArray) {
  if (!world.services().get<eng::KeyValueStore>()) {
    eng::log::error("no key-value store; the array \"" + std::string(key) + "\" was not saved");
    return false;
  }
  storeSetText(world, key, encodeIntArray(intArray));
  return true;
}

std::vector<int> ArrayStore::GetIntArray(eng::World& world, std::string_view key) {
  std::vector<int> out;
  if (!storeHasKey(world, key)) return out;
  // The result can be ignored because a refused value leaves out empty.
  decodeIntArray(key, storeGetText(world, key), out);
  return out;
}

std::vector<int> ArrayStore::GetIntArray(eng::World& world, std::string_view key, int defaultValue,
                                         int defaultSize) {
  // An existing but damaged entry therefore gives an empty array, not the defaults.
  if (storeHasKey(world, key)) return GetIntArray(world, key);
  // A negative size is raised to 0 first, since as size_t it would become a huge count.
  return std::vector<int>(size_t(std::max(0, defaultSize)), defaultValue);
}

}  // namespace game::DunkBall
