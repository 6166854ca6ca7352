#pragma once
// A scrolling list: dragging anywhere over it moves `content` inside `viewport` (its own
// object when unset) along the allowed axes. Drags that start on a button inside it scroll
// and do not click (the event system hands the drag to the first object that takes drags).
//
// Movement: Unrestricted, Elastic (the content can be pulled past its edges with growing
// resistance and springs back in about `elasticity` seconds) or Clamped (it stops at the
// edges). With inertia the content keeps sliding after release, slowing by decelerationRate
// per second. Content smaller than the viewport rests where its pivot puts it.
// Normalized positions run 0..1: 0 shows the left / bottom end, 1 the right / top end.
#include "platform/ui/event_handlers.h"
#include "platform/ui/transient.h"
#include "platform/ui/ui_event.h"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Cloneable<ScrollView>,
                   public ui::BeginDragHandler,
                   public ui::DragHandler,
                   public ui::EndDragHandler {
 public:
  Ref content;
  Ref viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  UiEvent<Vec2> onValueChanged;  // the normalized position, whenever the content moved

  bool isDragging() const { return state_->dragging; }
  Vec2 velocity() const { return state_->velocity; }
  void stopMovement() { state_->velocity = {}; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalized(0); }
  float verticalNormalizedPosition() const { return normalized(1); }
  void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
  void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

  void onBeginDrag(ui::PointerEvent& e) override;
  void onDrag(ui::PointerEvent& e) override;
  void onEndDrag(ui::PointerEvent& e) override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  struct State {
    bool dragging = false;
    Vec2 velocity{};
    Vec2 pointerStart{};  // screen
    Vec2 contentStart{};  // content anchored position
    Vec2 lastPosition{};
    bool hasLast = false;
  };
  GameObject* viewportObject() const;
  // Viewport and content bounds in the units of the content's parent, where moving the
  // content's anchored position by d moves its bounds by d.
  bool bounds(Bounds& view, Bounds& content) const;
  Vec2 offsetToFit(Vec2 delta) const;
  float normalized(int axis) const;
  void setNormalized(int axis, float v);
  void moveContentTo(Vec2 anchored, bool lockedAxes = true);
  Transient<State> state_;
};

}  // namespace eng
