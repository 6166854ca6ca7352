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
// Positions become pixels of the game's area (letterbox.h) with the origin at its lower-left,
// y up. A press beside the area, on the backdrop, is not the game's and is dropped; a pointer
// already down that moves out of the area is held at its edge.
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/letterbox.h"
#include "platform/input/input.h"

union SDL_Event;

namespace eng::sdl {

class InputMapper {
 public:
  // The window in SDL coordinates (mouse events) and the drawable in pixels; the game's area
  // becomes the whole drawable.
  void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Where the game's area lies in the drawable (the whole of it unless letterboxed).
  void setArea(const Letterbox& area) { area_ = area; }
  // Queues what `event` means into `input`; false for events that are not input.
  bool handle(const SDL_Event& event, Input& input);
  // Ends every held pointer as canceled: the window lost focus mid-press.
  void cancelAll(Input& input);

 private:
  // Drawable pixels (lower-left origin) of a mouse or a finger position.
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromNormalized(float x, float y) const;
  Vec2 inArea(Vec2 drawable) const { return area_.clampToArea(area_.toArea(drawable)); }
  bool idTaken(int id) const;

  struct FingerSlot {
    int64_t touch;
    int64_t finger;
    int id;
  };
  std::vector<FingerSlot> fingers_;
  bool mouseHeld_ = false;
  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
  Letterbox area_;
};

}  // namespace eng::sdl
