/*
 * Turns the pointer into the Jump and Swap commands that Player reads. Both are rewritten every
 * frame, so a command lasts for one frame only.
 */
#include "minigames/two_slide_jump/player_input.h"

#include <cmath>

#include "minigames/two_slide_jump/game_manager.h"
#include "minigames/two_slide_jump/player.h"

namespace game::TwoSlideJump {

void PlayerInput::update() {
  eng::Input& in = world().input();
  eng::Vec2 p = in.pointerPosition();
  if (in.pointerDown()) touchStart = p;
  // A swipe must cover more than 10 units: pressed at y 100, a release at 111 counts and one at
  // 110 does not.
  swipeUp = in.pointerUp() && p.y > touchStart.y + 10;
  swipeDown = in.pointerUp() && p.y < touchStart.y - 10;
  const float half = float(world().screen().width / 2);
  RunState& run = runState(world());
  bool& Jump = run.Jump;
  bool& Swap = run.Swap;
  switch (controlType) {
    case ControlType::Taps: {
      bool right = in.pointerDown() && p.x > half;
      bool left = in.pointerDown() && p.x < half;
      Jump = Invert ? left : right;
      Swap = Invert ? right : left;
      break;
    }
    case ControlType::Swipes: {
      Player* pl = player.get();
      bool under = pl && pl->IsBot();
      if (JumpOnTap)
        Jump = in.pointerUp() && std::fabs(p.y - touchStart.y) < 1;
      else
        Jump = under ? swipeDown : swipeUp;
      Swap = under ? swipeUp : swipeDown;
      break;
    }
  }
}

}  // namespace game::TwoSlideJump
