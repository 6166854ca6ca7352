#pragma once
// The creator's objects as the touch input sees them. In creator mode the touch input squishes
// the creator's model instead of the play slime; the creator's stage behaviour (CreateSlime on
// GameMngBase::m_CreateSlime_Obj) and the marker on its model (SlimeCreate) derive from these
// bases, so the touch input reads and writes their flags without knowing the creator.
#include "platform/scene/scene.h"

namespace game {

// The stage: while m_HandCanInput is false the creator has taken the hand away from the slime
// and touches must not squish it; the touch input sets it true when the finger is lifted.
class CreatorStageTouch : public eng::BehaviourBase {
 public:
  bool m_HandCanInput = true;
};

// The model: m_isClick is set while a touch ray hits it and cleared when the finger is lifted
// or moves over the UI. Switched-off touch input leaves it as it is.
class CreatorModelTouch : public eng::BehaviourBase {
 public:
  bool m_isClick = false;
};

}  // namespace game
