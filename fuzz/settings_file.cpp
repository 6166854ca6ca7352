// The build settings file (assets/settings.json) and the --setting overrides: any text gives
// settings whose every read returns without throwing, as the type asked for.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  eng::Settings settings = eng::Settings::fromJson(text, "fuzz");
  // The same bytes as one command-line override, laid over the file.
  std::string error;
  if (!settings.applyOverride(text, &error)) fuzz::check(!error.empty(), "a refused override says why");
  for (const std::string& name : settings.names()) {
    fuzz::check(settings.has(name), "every listed name is there");
    settings.getText(name);
    settings.getInt(name, 7);
    settings.getReal(name, 7);
    settings.getBool(name, false);
  }
  return 0;
}
