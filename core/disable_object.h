#pragma once
// Hides its own object; bound to buttons and animation events of screen templates.
#include "platform/scene/scene.h"

namespace game {

class DisableObject : public eng::Behaviour<DisableObject> {
 public:
  void Func_Disable() { gameObject().setActive(false); }
};

}  // namespace game
