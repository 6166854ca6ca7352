#pragma once
// What the UI event system tells the objects under a pointer, and the interfaces a component
// implements to hear it. Engine parts (Button, ScrollView, ...) and game behaviours use the
// same interfaces, beside their component base:
//
//   class CustomButton : public eng::Behaviour<CustomButton>,
//                        public eng::ui::DragHandler, public eng::ui::PointerClickHandler {...};
//
// An event goes to the first object, from the one hit upwards through its parents, that has an
// active and enabled component implementing the interface; every such component on that
// object receives it.
#include "platform/math/vec.h"
#include "platform/scene/handle.h"

namespace eng::ui {

struct PointerEvent {
  int pointerId = 0;     // touch id; 0 is the primary pointer (mouse / first finger)
  Vec2 position{};       // screen pixels, origin lower-left
  Vec2 delta{};          // movement since the previous event of this pointer
  Vec2 pressPosition{};  // where the pointer went down
  Ref hit;               // topmost raycast target under the pointer now (may be empty)
  Ref pressed;           // object that took the press
  Ref dragged;           // object that takes the drag (may be empty)
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEvent& e) = 0;
};

// Delivered to the object that took the press, when the pointer lifts or a drag takes over.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEvent& e) = 0;
};

// Only when press and release land on the same click handler and no drag took the gesture.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEvent& e) = 0;
};

// Drags begin once the pointer has moved the system's drag threshold from its press point.
// The object that takes a drag is the first one up the hierarchy that implements DragHandler;
// the begin / end notifications go to the same object when it implements them.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEvent& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEvent& e) = 0;
};

// The event system's selected object changes (a press selects, typing goes to the selection).
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelect() {}
  virtual void onDeselect() {}
};

}  // namespace eng::ui
