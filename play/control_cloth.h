#pragma once
// Holds a reference to a cloth simulation object of the slime scene; it does no work itself.
// The engine has no cloth simulation, so the reference is to the scene object that would carry
// it.
#include "platform/scene/scene.h"

namespace game {

class ControlCloth : public eng::Behaviour<ControlCloth> {
 public:
  eng::Ref cloth;
};

}  // namespace game
