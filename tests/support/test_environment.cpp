// Every test process keeps the game's cache folder, and the GL driver's shader cache, in the
// build tree, however it is started (ctest, or the test binary by hand): no test writes the
// player's ~/.cache. The display and sound drivers default to the ones that need no devices.
#include <stdlib.h>

namespace {

const bool kTestEnvironment = [] {
  setenv("XDG_CACHE_HOME", SLIME_TEST_BINARY_DIR "/tests/xdg_cache", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
