#pragma once
// Touches, the primary pointer and keys as game code reads them in one frame.
//
// Screen coordinates are pixels with the origin at the LOWER-left corner and y up, as game
// code expects (the tree format and script lines use top-left; the app converts).
// Backends queue raw events (pointer down / move / up per id, key down / up); beginFrame()
// turns them into this frame's phases. A release queued in the frame of its own press waits
// for the next frame, so every press shows as Began before it ends. Pointer id 0 is the
// mouse or the first finger, and is also the primary pointer.
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Space, Escape, Left, Right, Up, Down, Enter, Backspace, Count };

class Input {
 public:
  // Raw events from a backend or a script; applied at the next beginFrame().
  void queuePointerDown(int id, Vec2 pos);
  void queuePointerMove(int id, Vec2 pos);
  void queuePointerUp(int id, bool canceled = false);
  void queueKey(Key key, bool down);
  void queueText(const std::string& utf8);
  void beginFrame();

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  const Touch* touchById(int id) const;

  // The primary pointer (mouse button 0 / first finger).
  bool pointerHeld() const { return primaryHeld_; }
  bool pointerDown() const { return primaryDown_; }
  bool pointerUp() const { return primaryUp_; }
  Vec2 pointerPosition() const { return primaryPos_; }
  // Horizontal pointer movement this frame in pixels scaled to roughly -1..1 per frame swipe,
  // the "Mouse X" axis: delta.x * kAxisScale.
  float axisHorizontal() const { return primaryDelta_.x * kAxisScale; }
  float axisVertical() const { return primaryDelta_.y * kAxisScale; }
  static constexpr float kAxisScale = 0.1f;

  bool keyHeld(Key k) const { return keys_[int(k)]; }
  bool keyDown(Key k) const { return keysDown_[int(k)]; }
  bool keyUp(Key k) const { return keysUp_[int(k)]; }
  const std::string& textThisFrame() const { return text_; }

  // Set by the UI event system each frame: is this pointer over a UI element that takes rays.
  bool isPointerOverUI(int pointerId = -1) const;
  void setPointerOverUI(int pointerId, bool over);

 private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel, KeyDown, KeyUp } kind;
    int id;
    Vec2 pos;
    Key key;
  };
  struct Finger {
    int id;
    Vec2 pos, prevPos;
    TouchPhase phase;
    bool live;
  };
  std::vector<Event> queue_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<std::pair<int, bool>> overUi_;
  std::string pendingText_, text_;
  bool primaryHeld_ = false, primaryDown_ = false, primaryUp_ = false;
  Vec2 primaryPos_{}, primaryDelta_{};
  bool keys_[int(Key::Count)]{}, keysDown_[int(Key::Count)]{}, keysUp_[int(Key::Count)]{};
};

}  // namespace eng
