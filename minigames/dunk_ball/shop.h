#pragma once
// The ball shop: page through the balls (the children of the shop object, in ball number
// order), buy one with credit, unlock the watch balls by pressing the watch button enough
// times, and choose the ball to play with.
//
// Stored: "own" (int array, 1 = owned, see ArrayStore), "init" (1 once "own" was created),
// "ball" (the ball to play with), "credit", and "watch" + ball number (presses still needed).
#include <vector>

#include "minigames/dunk_ball/ball.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game::DunkBall {

class shop : public eng::Behaviour<shop> {
 public:
  std::vector<eng::Ref> ball;  // the shop object's children, in order (made at start)
  std::vector<int> owned;
  eng::Ref current;  // the ball on show
  eng::Ref nextb, prevs, buy, play, watchb;
  eng::Handle<DunkBall::ball> b;  // the ball behaviour of `current`
  eng::Handle<eng::Text> price, credit, adst;
  bool addBall = false;  // set in the scene: fit "own" to the balls on every start
  int init = 0;
  int crd = 0;

  void start() override;

  void next();
  void prev();
  void buying();
  void playing();
  void watch();

  bool isOwned(int number) const;

 private:
  DunkBall::ball* ballAt(int number) const;
  void setOwned(int number);
  void showState(DunkBall::ball& shown);
  void storeOwned();
  void page(int step);
};

}  // namespace game::DunkBall
