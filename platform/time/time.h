#pragma once
#include <cstdint>

namespace eng {

// The clock game code reads. The world advances it once per frame; fixed steps use
// fixedDeltaTime and see deltaTime equal to it while they run.
struct Time {
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  double deltaTime = 0;         // scaled seconds of this frame (the fixed step inside fixed updates)
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  double maximumDeltaTime = 1.0 / 3.0;  // a long stall is not replayed as dozens of steps
  uint64_t frameCount = 0;
  int targetFrameRate = -1;     // -1: as fast as the display allows
};

}  // namespace eng
