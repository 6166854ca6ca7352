// Every test process keeps the game's cache folder in the build tree, however it is started
// (ctest, or the test binary by hand), and the GL driver keeps no shader cache at all: no test
// writes the player's ~/.cache. (Shaders read back from Mesa's cache also made the leak
// checker's thread scan crash at exit in the sanitizer build.) The display and sound drivers
// default to the ones that need no devices.
#include <stdlib.h>

namespace {

const bool kTestEnvironment = [] {
  setenv("XDG_CACHE_HOME", SLIME_TEST_BINARY_DIR "/test-home/cache", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's tracking of the dynamic TLS of loaded libraries (the GL driver and LLVM
// load theirs at run time) kept a bad entry in some builds, on which its thread scan crashed
// at exit ("Tracer caught signal 11"), depending only on how the binary happened to be laid
// out. Without that tracking the leak checker still scans every thread's stack and static TLS.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif
