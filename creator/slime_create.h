#pragma once
// The marker on the creator's slime model: the touch input sets m_isClick while a touch ray
// hits the model and clears it when the finger is lifted or moves over the UI. Switched-off
// touch input leaves it as it is, which the blending stage relies on between steps.
#include "play/creator_touch.h"

namespace game {

class SlimeCreate : public eng::Behaviour<SlimeCreate, CreatorModelTouch> {};

}  // namespace game
