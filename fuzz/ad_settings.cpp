// The build's ad settings (assets/ads.json): any text gives settings or nothing, never a throw.
#include "platform/ads/ad_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::parseAdSettings(fuzz::textOf(data, size));
  return 0;
}
