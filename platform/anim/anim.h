#pragma once
// Animation for game and content code in one include: easings, curves, clips, controllers,
// animators and tweens.
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/easing.h"
#include "platform/anim/tween.h"
#include "platform/anim/tween_system.h"

namespace eng {

// Adds the AnimationSystem and then the TweenSystem, so tweens run after the animators in the
// animate phase and can override what a clip wrote this frame. Call once per world.
void addAnimationSystems(World& world);

}  // namespace eng
