#pragma once
// The dunk ball course and the run: four sections 10 units apart below the ball, a new one
// drawn from a pool that widens with difficulty each time the ball passes `currentPosition`,
// the score and combo display, and the end of a run (lose menu, credit, best score, revive).
//
// Class-wide (they outlast a scene reload, kept in the world's RunState): `score`, `combo`,
// `credit`, and the rings' `tch`. Only the replay and home continuations set `score` to 0;
// `combo` carries into the next run until a rim touch.
#include <functional>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game::DunkBall {

class obstacle;

// The game's class-wide fields, one set per world.
struct RunState {
  int score = 0;     // gameManager's
  int combo = 1;     // gameManager's
  int credit = 0;    // gameManager's
  bool tch = false;  // ringManager's: the ball touched a rim within the last second
};
RunState& runState(eng::World& world);

class gameManager : public eng::Behaviour<gameManager> {
 public:
  std::vector<eng::Ref> obstacles;      // section templates, set in the scene
  eng::Ref first, second, third, last;  // the placed sections, top to bottom
  eng::Ref tmp;
  eng::Ref ball;
  eng::Ref flame1, flame2;
  eng::Ref loseMenu;
  eng::Ref explosionBall;  // template copied where the ball was lost
  eng::Ref revivedb;       // the revive button
  eng::Ref light;
  float currentPosition = -15;  // the next section is made once the ball is below this
  eng::Handle<eng::Text> scr, cmb, scrm, coin, bscr;
  std::vector<eng::Ref> level1, level2, level3, level4;  // templates by difficulty 0..3
  bool revived = false;
  eng::Handle<eng::AudioSource> sound;  // played for combos
  int iteration = 0;                    // sections generated so far
  int adsNumber = 0;
  eng::Ref exp;  // the explosion effect

  void start() override;
  void update() override;

  void generate(const std::vector<eng::Ref>& obs);
  void showScore(int s);
  void showCombo(int s);
  void loseMenus();
  void relpay();
  void home();
  void revive();

  // The pool the next section is drawn from after `iteration` sections (a union of the
  // levels in list order, without repeats).
  std::vector<eng::Ref> poolFor(int iterationCount) const;

 private:
  eng::Task loseMenuLater();
  static obstacle* obstacleOf(const eng::Ref& templateRef);

  std::function<void()> replayContinuation_;
  std::function<void()> homeContinuation_;
};

}  // namespace game::DunkBall
