/*
 * Leaving for scene 0 waits for the interstitial's callback; toMenu() loads directly, or does
 * nothing without a scene name.
 */
#include "minigames/dunk_ball/exit_game.h"

#include "services/ads_controller.h"

namespace game::DunkBall {

void exitGame::toMainGame() {
  eng::World* w = &world();
  adsShowInter(world(), [w] { w->loadScene(0); });
}

void exitGame::toMenu() {
  if (!menuScene.empty()) world().loadScene(menuScene);
}

}  // namespace game::DunkBall
