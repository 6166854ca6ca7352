#pragma once
// Int arrays in the key-value store, as the dunk ball shop keeps which balls the player owns.
//
// Stored form: a text entry holding the standard Base64 (RFC 4648 alphabet, "=" fill, no line
// breaks) of the block
//   offset 0          1 byte   array kind (ArrayType; Int = 1)
//   offset 1 + 4*i    4 bytes  element i, signed 32-bit, least significant byte first
// so n elements take 1 + 4n bytes and an empty array is the single byte 1 ("AQ==").
//
// Reading is strict: text that is not valid Base64, a block whose length is not 1 + 4n, or a
// kind byte other than Int gives an empty array with an error line naming the key, and the
// stored value is left as it is.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"

namespace game::DunkBall {

enum class ArrayType : uint8_t {
  Float = 0,
  Int32 = 1,
  Bool = 2,
  String = 3,
  Vector2 = 4,
  Vector3 = 5,
  Quaternion = 6,
  Color = 7,
};

class ArrayStore {
 public:
  // Encodes and stores under `key`; false when the world has no store to write to.
  static bool SetIntArray(eng::World& world, std::string_view key, const std::vector<int>& intArray);
  // The stored array; empty when the key is absent or its value is rejected.
  static std::vector<int> GetIntArray(eng::World& world, std::string_view key);
  // As above when the key exists; otherwise `defaultSize` elements of `defaultValue`.
  static std::vector<int> GetIntArray(eng::World& world, std::string_view key, int defaultValue,
                                      int defaultSize);

  // The conversion itself, without the store (the text is what SetIntArray stores).
  static std::string encodeIntArray(const std::vector<int>& intArray);
  // False (with `out` empty and the error logged under `key`) when the text is rejected.
  static bool decodeIntArray(std::string_view key, std::string_view text, std::vector<int>& out);

  // The working state of one conversion, made afresh for each (so conversions never share
  // it): the byte mapping for this host (0 and 0 on a little-endian host, 3 and 1 on a
  // big-endian one), the position in the block and one element's bytes in host order.
  struct Conversion {
    int endianDiff1 = 0;
    int endianDiff2 = 0;
    int idx = 0;
    std::array<uint8_t, 4> byteBlock{};

    void Initialize();
    void ConvertInt32ToBytes(int value, std::vector<uint8_t>& bytes);
    int ConvertBytesToInt32(const std::vector<uint8_t>& bytes);
  };
};

// Standard Base64 with "=" fill; decoding refuses anything else (false, `out` cleared).
std::string base64Encode(const std::vector<uint8_t>& bytes);
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace game::DunkBall
