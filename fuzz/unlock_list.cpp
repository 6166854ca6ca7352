// The stored unlock lists: reading never yields an empty or untrimmed name, and writing what
// was read reads back the same names.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto names = game::readUnlockList(text);
  for (auto& n : names)
    if (n.empty() || game::trimBlanks(n) != n) std::abort();
  if (game::readUnlockList(game::writeUnlockList(names)) != names) std::abort();
  return 0;
}
