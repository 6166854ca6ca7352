// The remote settings document as it arrives from the network: any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/remote/remote_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto values =
      eng::parseRemoteSettingsDocument(std::string_view(reinterpret_cast<const char*>(data), size), &why);
  if (!values && why.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
