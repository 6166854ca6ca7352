#pragma once
// The rating popup (template "Rate"), shown by the screen manager when the player comes back
// to the home screen often enough. Declining postpones the next request by a growing number of
// returns (5, 8, 11, ...); rating ends the requests for good. On the popup's root, which also
// carries its Animator ("Off" takes the popup away).
#include "platform/scene/scene.h"

namespace game {

class RatePopup : public eng::Behaviour<RatePopup> {
 public:
  void Func_Click_Cancel();
  void Func_Click_Rate();
};

}  // namespace game
