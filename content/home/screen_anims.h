#pragma once
// The animation controllers of the game's screens, one per kind of motion, shared read-only by
// every screen (and every copy of a template) that uses them. Each animates the screen root's
// UI rectangle and its FadeGroup (add one to the root), and the clips that take a screen away
// end by hiding it. Showing a hidden screen again restarts its animator in the resting pose.
//
//   screenController()  triggers "Off" and "End": slide down a little while fading out, then
//                       hide. The default state fades the screen in when it is shown.
//   panelController()   the home panels: "Off-Left" / "Off-Right" slide the panel out to that
//                       side and hide it, "On-Left" / "On-Right" slide it in from that side.
//   flagController()    a bool flag (the play screen's "IsOn"): slides a container between a
//                       closed and an open anchored position.
//   noticeController()  trigger "Notice": fades the panel out, calls `atChange` at the moment
//                       the text is to be swapped (an animation event), fades back in.
#include <memory>
#include <string>

#include "platform/anim/anim.h"

namespace content::home {

inline constexpr float kSlideSeconds = 0.3f;
inline constexpr float kPanelTravel = 1440;  // one reference screen width

std::shared_ptr<const eng::AnimatorController> screenController();
std::shared_ptr<const eng::AnimatorController> panelController();
std::shared_ptr<const eng::AnimatorController> flagController(const std::string& flag, float closedY,
                                                              float openY);
std::shared_ptr<const eng::AnimatorController> noticeController(eng::AnimationEventFn atChange);

}  // namespace content::home
