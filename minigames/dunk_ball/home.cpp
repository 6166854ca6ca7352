/*
 * Maps the menu's actions to scene loads and to toggling the information panel, if one is set.
 */
#include "minigames/dunk_ball/home.h"

namespace game::DunkBall {

void HOME::play() {
  world().loadScene("main");
}

void HOME::shop() {
  world().loadScene("shop");
}

void HOME::infos() {
  if (info) info->setActive(true);
}

void HOME::home() {
  if (info) info->setActive(false);
}

}  // namespace game::DunkBall
