#pragma once
// The UI event system: after input each frame it lays the UI out, hit-tests every pointer
// against the raycast targets (topmost first, see draw_list.h), reports "over UI" to Input,
// and delivers pointer down / up / click and drags (event_handlers.h). It also keeps the
// selected object, which receives typing when it is an InputField.
//
// Per pointer (touch id; id 0 is the primary pointer, whose hover is tracked between presses):
//   press    - down to the first object up from the hit that takes downs; the click candidate
//              is the first one that takes clicks; the drag candidate the first one that
//              takes drags; the selection moves to the first selectable (or clears).
//   move     - once the pointer is dragThreshold pixels from its press point, the drag
//              candidate gets begin-drag and then a drag each frame it moves; if the press went
//              to another object, that one gets pointer-up and the click is off.
//   release  - pointer-up to the pressed object; a click only when the release lands on the
//              click candidate itself; end-drag when dragging. A cancelled touch never clicks.
//
// Add it with eng::ui::install(world), which also registers the inspector's UI answers
// (world.addSystem<EventSystem>() alone registers them on the first frame).
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_handlers.h"

namespace eng::ui {

class EventSystem : public System {
 public:
  float dragThreshold = 10;  // pixels

  GameObject* selected() const { return selected_.get(); }
  void setSelected(GameObject* object);
  bool isDragging(int pointerId) const;

  // The topmost raycast target under a screen point right now.
  GameObject* raycast(World& world, Vec2 screen) const;

  void afterInput(World& world) override;
  void animate(World& world) override;
  void sceneUnloaded(World& world) override;

  void installInspector(World& world);

 private:
  struct Pointer {
    int id = 0;
    Vec2 pressPosition{}, lastPosition{};
    Ref pressed, clickCandidate, dragged;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  Pointer* find(int id);
  PointerEvent eventFor(const Pointer& p, Vec2 position, Vec2 delta, GameObject* hit) const;
  void press(const std::vector<DrawItem>& list, int id, Vec2 position);
  void move(Pointer& p, Vec2 position, GameObject* hit);
  void release(Pointer& p, Vec2 position, GameObject* hit, bool canceled);
  void type(World& world);

  std::vector<Pointer> pointers_;
  std::vector<int> overIds_;  // pointers reported over UI last frame
  Ref selected_;
  bool inspectorInstalled_ = false;
};

// Adds the event system to the world (once) and registers the inspector's UI providers:
// screen rectangles of UI objects, texts of Text and InputField objects, typing into input
// fields, and "is a clickable button".
EventSystem& install(World& world);

}  // namespace eng::ui
