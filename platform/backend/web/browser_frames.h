#pragma once
// The browser build's frame loop and page hooks.
//
// The browser owns the loop: runFrames hands the window platform to the page's animation
// frames and returns, and the game then runs until the page goes. Each frame steps the world
// by the real time since the last one (at most a quarter second, after a hidden tab wakes),
// no faster than the world's target frame rate on a faster display.
//
// What the page adds around it (pre.js, loaded with the game's script):
//   - the data folder is the browser's IndexedDB (IDBFS), read before main() and written back
//     half a second after anything in it changed and whenever the page is hidden, so a tab
//     that is killed loses at most the last second;
//   - the history's back (the phone's back button) presses the same back key as Escape;
//   - sound starts on the first touch end, click or key (browsers allow it only then).
namespace eng::sdl {
class SdlPlatform;
}

namespace eng::web {

inline constexpr const char* kDataFolder = "/data";      // mounted by pre.js
inline constexpr const char* kAssetsFolder = "/assets";  // packed next to the wasm

void runFrames(sdl::SdlPlatform& platform);

// The back key, as Escape on the desktop presses it (the page calls it on history back).
void pressBack();

}  // namespace eng::web
