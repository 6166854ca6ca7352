#pragma once
// Reading and writing the properties clips animate, shared by animators and tweens.
#include <string_view>

#include "platform/anim/animation_clip.h"
#include "platform/scene/game_object.h"
#include "platform/ui/alpha_target.h"

namespace eng {

// The first component of `object` that implements AlphaTarget, or the first whose class name
// (Component::typeName) is `componentType`; null when there is none.
AlphaTarget* findAlphaTarget(const GameObject& object, std::string_view componentType = {});

// False when the object lacks what the property needs (a UI rectangle, an alpha target).
bool readAnimProperty(GameObject& object, const CurveBinding& binding, float& value);
bool writeAnimProperty(GameObject& object, const CurveBinding& binding, float value);

}  // namespace eng
