// The remote settings cache file as stored in the data folder: any bytes give a cache or
// nothing (with a reason), and a cache that was read writes back to a text that reads the same.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/remote/remote_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto cache = eng::parseRemoteSettingsCache(fuzz::textOf(data, size), &why);
  if (!cache) {
    fuzz::check(!why.empty(), "a refused cache says why");
    return 0;
  }
  auto again = eng::parseRemoteSettingsCache(eng::writeRemoteSettingsCache(*cache));
  fuzz::check(again && again->values == cache->values && again->assignmentId == cache->assignmentId,
              "a cache that was read writes back the same");
  return 0;
}
