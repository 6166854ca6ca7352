// The stored spin time text: any bytes parse to a real time or to nothing, and a parsed time
// writes back to a text that reads as the same time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/spin_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto t = game::parseSpinTime(text)) {
    if (t->isEarliest()) std::abort();
    if (game::parseSpinTime(game::formatSpinTime(*t)) != t) std::abort();
  }
  return 0;
}
