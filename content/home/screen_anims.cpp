/*
 * Builds the animator state machines that move and fade the screens. Two small clip makers feed
 * them: one for a pure fade, one for a slide with a fade and an optional switch-off. Controllers
 * with fixed content are built once and shared, while those that depend on arguments are built
 * anew on each call. Callers drive a controller through its triggers or its bool, so renaming one
 * means changing the code that sets it too.
 */
#include "content/home/screen_anims.h"

namespace content::home {

namespace {

using eng::AnimationClip;
using eng::AnimationCurve;
using eng::AnimProperty;

constexpr const char* kFade = "FadeGroup";

std::shared_ptr<AnimationClip> fadeClip(const std::string& name, float from, float to, float seconds) {
  auto clip = std::make_shared<AnimationClip>(name, seconds);
  clip->addCurve("", AnimProperty::Alpha, AnimationCurve::linear(0, from, seconds, to), kFade);
  return clip;
}

// Slides along one axis and fades; `hide` ends the clip with the object switched off.
std::shared_ptr<AnimationClip> slideClip(const std::string& name, AnimProperty axis, float from, float to,
                                         float alphaFrom, float alphaTo, bool hide) {
  auto clip = std::make_shared<AnimationClip>(name, kSlideSeconds);
  clip->addCurve("", axis, AnimationCurve::easeInOut(0, from, kSlideSeconds, to));
  clip->addCurve("", AnimProperty::Alpha, AnimationCurve::linear(0, alphaFrom, kSlideSeconds, alphaTo),
                 kFade);
  // The Active curve steps instead of blending: 1 from the start, 0 at 0.3 s. Alpha reaches 0 at
  // the same moment, so the object is not cut off while still visible.
  if (hide) clip->addCurve("", AnimProperty::Active, AnimationCurve::constant({{0, 1}, {kSlideSeconds, 0}}));
  return clip;
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> screenController() {
  // The static local is built on the first call, and later calls hand out the same pointer. It
  // points to const, so one screen cannot alter what the others run on.
  static const std::shared_ptr<const eng::AnimatorController> shared = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->addTrigger("Off");
    c->addTrigger("End");
    c->addState({.name = "Open", .clip = fadeClip("Open", 0, 1, 0.2f)});
    c->addState({.name = "Idle"});
    // Both leaving states play this one clip; they differ just in the trigger that reaches them.
    auto away = slideClip("Off", AnimProperty::AnchoredY, 0, -240, 1, 0, true);
    c->addState({.name = "Off", .clip = away});
    c->addState({.name = "End", .clip = away});
    c->addTransition({.from = "Open", .to = "Idle", .exitTime = 1.0f});
    // Starting from any state lets a screen be dismissed while it is still fading in.
    c->addTransition({.from = eng::kAnyState, .to = "Off", .conditions = {{"Off"}}});
    c->addTransition({.from = eng::kAnyState, .to = "End", .conditions = {{"End"}}});
    return std::shared_ptr<const eng::AnimatorController>(std::move(c));
  }();
  return shared;
}

std::shared_ptr<const eng::AnimatorController> panelController() {
  static const std::shared_ptr<const eng::AnimatorController> shared = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    // Each name serves as trigger, state and clip, which lets the loop below wire the transitions
    // from the same four strings. Keep the two lists and the states in step.
    for (const char* t : {"Off-Left", "Off-Right", "On-Left", "On-Right"}) c->addTrigger(t);
    c->addState({.name = "Idle"});
    const auto x = AnimProperty::AnchoredX;
    c->addState({.name = "Off-Left", .clip = slideClip("Off-Left", x, 0, -kPanelTravel, 1, 0, true)});
    c->addState({.name = "Off-Right", .clip = slideClip("Off-Right", x, 0, kPanelTravel, 1, 0, true)});
    c->addState({.name = "On-Left", .clip = slideClip("On-Left", x, -kPanelTravel, 0, 0, 1, false)});
    c->addState({.name = "On-Right", .clip = slideClip("On-Right", x, kPanelTravel, 0, 0, 1, false)});
    for (const char* t : {"Off-Left", "Off-Right", "On-Left", "On-Right"})
      c->addTransition({.from = eng::kAnyState, .to = t, .conditions = {{t}}});
    // The On states go back to Idle after one pass. The Off states need no way out, since their
    // clip ends with the panel switched off.
    c->addTransition({.from = "On-Left", .to = "Idle", .exitTime = 1.0f});
    c->addTransition({.from = "On-Right", .to = "Idle", .exitTime = 1.0f});
    return std::shared_ptr<const eng::AnimatorController>(std::move(c));
  }();
  return shared;
}

// Four states in a ring, with the flag read only in the two resting ones. A flag cleared halfway
// through Opening therefore takes effect after the 0.3 s slide has finished, and the container
// never jumps between positions.
std::shared_ptr<const eng::AnimatorController> flagController(const std::string& flag, float closedY,
                                                              float openY) {
  auto c = std::make_shared<eng::AnimatorController>();
  c->addBool(flag, false);
  // Two equal keys pin y for the whole clip, so a resting state states its position explicitly.
  auto hold = [](const std::string& name, float y) {
    auto clip = std::make_shared<AnimationClip>(name, kSlideSeconds);
    clip->addCurve("", AnimProperty::AnchoredY, AnimationCurve::constant({{0, y}, {kSlideSeconds, y}}));
    return clip;
  };
  auto move = [](const std::string& name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name, kSlideSeconds);
    clip->addCurve("", AnimProperty::AnchoredY, AnimationCurve::easeInOut(0, from, kSlideSeconds, to));
    return clip;
  };
  c->addState({.name = "Closed", .clip = hold("Closed", closedY)});
  c->addState({.name = "Opening", .clip = move("Opening", closedY, openY)});
  c->addState({.name = "Open", .clip = hold("Open", openY)});
  c->addState({.name = "Closing", .clip = move("Closing", openY, closedY)});
  c->addTransition({.from = "Closed", .to = "Opening", .conditions = {{flag, eng::ConditionMode::If}}});
  c->addTransition({.from = "Opening", .to = "Open", .exitTime = 1.0f});
  c->addTransition({.from = "Open", .to = "Closing", .conditions = {{flag, eng::ConditionMode::IfNot}}});
  c->addTransition({.from = "Closing", .to = "Closed", .exitTime = 1.0f});
  return c;
}

std::shared_ptr<const eng::AnimatorController> noticeController(eng::AnimationEventFn atChange) {
  auto c = std::make_shared<eng::AnimatorController>();
  c->addTrigger("Notice");
  c->addState({.name = "Idle"});
  auto clip = std::make_shared<AnimationClip>("Notice", 2 * kSlideSeconds);
  // Alpha runs 1, 0, 1 at 0, 0.3 and 0.6 s. The event below sits on the middle key, where the
  // panel is invisible, so the two times must move together.
  clip->addCurve("", AnimProperty::Alpha,
                 AnimationCurve::linear({{0, 1}, {kSlideSeconds, 0}, {2 * kSlideSeconds, 1}}), kFade);
  clip->addEvent(kSlideSeconds, std::move(atChange), "change text");
  c->addState({.name = "Notice", .clip = clip});
  c->addTransition({.from = eng::kAnyState, .to = "Notice", .conditions = {{"Notice"}}});
  c->addTransition({.from = "Notice", .to = "Idle", .exitTime = 1.0f});
  return c;
}

}  // namespace content::home
