#pragma once
// Times a scripted run frame by frame, for measurements (tools/script_frame_times on the
// desktop, slime_web_time_script in the browser build). Each frame counts its own work (input,
// update, the drawing commands, the swap) and, in a window, the wait until the GPU has drawn it
// (glFinish), so a window frame costs what it really costs instead of piling up in the driver.
// Run the same script headless to see the game's share: the window's extra is drawing.
#include <string>
#include <string_view>
#include <vector>

namespace game_app {

class GameApp;

struct FrameTiming {
  std::vector<double> frameMs;    // each frame's own work
  std::vector<double> gpuWaitMs;  // the wait for the GPU after it (0 headless)
  // {"frames":N,"slowest":I,"frame":{...},"gpuWait":{...},"total":{...}}: mean, median, p95
  // and max of each, and the index of the slowest frame.
  std::string toJson() const;
};

// Plays `script` on a started game and times its frames. Empty on success, else the failure
// ("LINE: message").
std::string timeScript(GameApp& app, std::string_view script, FrameTiming& out);

}  // namespace game_app
