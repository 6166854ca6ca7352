// The DIY slimes' stored decoration-and-colour text: see fuzz/diy_harness.h.
#include "fuzz/diy_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::loadDiy(fuzz::DiyText::Decorations, fuzz::textOf(data, size));
  return 0;
}
