#pragma once
// A button that also fires on a vertical drag: every drag step whose vertical movement since
// the previous step is larger than m_defaultChange (pixels, either direction) invokes onClick,
// and so does a click. A fast vertical swipe over it therefore fires once per qualifying step.
#include "platform/scene/scene.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace game {

class CustomButton : public eng::Behaviour<CustomButton>,
                     public eng::ui::DragHandler,
                     public eng::ui::PointerClickHandler {
 public:
  eng::UiEvent<> onClick;
  float m_defaultChange = 0;

  void onDrag(eng::ui::PointerEvent& eventData) override;
  void onPointerClick(eng::ui::PointerEvent& eventData) override;
};

}  // namespace game
