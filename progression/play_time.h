#pragma once
// Play time for the achievements' time goals: the seconds the player spends on the play
// screen, added to "Time_Play" (real, seconds). The total is written every few seconds while
// the play screen is up and once more when it closes, so a crash loses at most those seconds.
//
// PlayTimeCounter sits on an object that is always active (Managers/PlayTime). It counts
// while the play screen is shown: the screen manager's play screen object is up, or the play
// screen said so through playTimeScreenShown(world, true) (call it with false on hide; the
// play screen should call both from its show and hide).
#include "platform/scene/scene.h"

namespace game {

class PlayTimeCounter : public eng::Behaviour<PlayTimeCounter> {
 public:
  static constexpr double kWriteEverySeconds = 5;

  void start() override;
  void update() override;
  void onDisable() override;  // the scene going away: keep what was counted

  double total() const { return m_total; }

 private:
  bool playScreenUp();
  void write();

  double m_total = 0;      // used while the achievements are not in the scene
  double m_unwritten = 0;  // seconds counted since the last write
  bool m_wasPlaying = false;
};

// The play screen's show (true) and hide (false).
void playTimeScreenShown(eng::World& world, bool shown);

}  // namespace game
