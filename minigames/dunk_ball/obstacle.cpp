/*
 * Counts calls while appearance is above zero; the tenth clears both counters.
 */
#include "minigames/dunk_ball/obstacle.h"

namespace game::DunkBall {

void obstacle::iterate() {
  if (appearance <= 0) return;
  iteration += 1;
  if (iteration == 10) {
    appearance = 0;
    iteration = 0;
  }
}

}  // namespace game::DunkBall
