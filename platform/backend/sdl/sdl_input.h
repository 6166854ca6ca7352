#pragma once
// SDL input events to the engine's raw input (eng::Input's queue).
//
//   mouse (left button)  pointer 0, the primary pointer; its motion is passed on even with no
//                        button held, so the pointer position follows the mouse
//   fingers              touches; each finger keeps one id while it is down, the lowest free
//                        one, so on a touch screen the first finger is pointer 0 (primary) and
//                        the others 1, 2, ...; while a finger holds 0 the mouse is ignored
//   keys                 space, escape (and the Android back key), arrows, enter, backspace
//   text input           Input::queueText
//
// Positions become drawable pixels with the origin at the lower-left, y up.
#include <cstdint>
#include <vector>

#include "platform/input/input.h"

union SDL_Event;

namespace eng::sdl {

class InputMapper {
 public:
  // The window in SDL coordinates (mouse events) and the drawable in pixels.
  void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Queues what `event` means into `input`; false for events that are not input.
  bool handle(const SDL_Event& event, Input& input);
  // Ends every held pointer as canceled: the window lost focus mid-press.
  void cancelAll(Input& input);

 private:
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromNormalized(float x, float y) const;
  bool idTaken(int id) const;

  struct FingerSlot {
    int64_t touch;
    int64_t finger;
    int id;
  };
  std::vector<FingerSlot> fingers_;
  bool mouseHeld_ = false;
  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
};

}  // namespace eng::sdl
