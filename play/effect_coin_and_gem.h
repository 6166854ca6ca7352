#pragma once
// The reward fly-in: a burst of small coin or gem icons springs out in a ring from the effect's
// position, each icon in its own equal slice of the circle (clockwise from straight up), waits
// until every icon has reached its ring position, then flies them all into the play screen's
// coin or gem counter. Each arriving icon raises the counter's text by a tenth of the reward;
// when the last one lands the balance itself is raised through the event hub.
//
// Idle -> burst phase (isStart) -> fly-in -> idle. A new burst during a running one first
// settles the running one, so no reward is lost by tapping quickly.
//
// The effect sits on a UI object whose child 0 is the icon template (an image); the other
// icons are copies of it made at first run.
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game {

class Effect_CoinAndGem : public eng::Behaviour<Effect_CoinAndGem> {
 public:
  int m_numberShow = 10;        // icons in a burst
  eng::Ref m_rectTranEnd_Gold;  // coin icons fly here; carries the coin counter label
  eng::Ref m_rectTranEnd_Gem;   // gem icons fly here; carries the gem counter label
  float m_speed = 10;           // burst radius scale
  bool m_CanPlayEffect = true;  // no burst is in progress
  std::vector<eng::Ref> m_trans_Icon;
  std::vector<bool> m_list_MoveStart;  // per icon: reached its ring position
  std::vector<bool> m_list_MoveEnd;    // one true entry per icon that reached the counter
  bool isStart = false;                // the burst phase is running
  eng::Handle<eng::Text> m_Text_Coin;
  eng::Handle<eng::Text> m_Text_Gem;
  int numberGoldAdd = 0;  // reward of the running burst (one of the two is 0)
  int numberGemAdd = 0;
  int numberAddEndGold = 0;  // balance the running burst ends at (0: none)
  int numberAddEndGem = 0;
  bool isPlay = false;

  void start() override;
  void update() override;
  // Hidden with a burst still running (the play screen closed mid-flight): the reward is
  // credited then, since the stopped icons will never land.
  void onDisable() override;

  // A burst of `sprite` icons for a reward of `numberAdd` coins (isGold) or gems.
  void Func_Play(std::shared_ptr<eng::Sprite> sprite, int numberAdd, bool isGold);
  // Two pictures alternating from the screen centre; rewards numberAdd_1 coins and numberAdd_2
  // gems on the labels. It neither stops nor settles a running burst, and leaves the end
  // balances as they were.
  void Func_Play(std::shared_ptr<eng::Sprite> sprite_1, std::shared_ptr<eng::Sprite> sprite_2,
                 int numberAdd_1, int numberAdd_2);
  void Func_Init();

 private:
  void makeIcons();
  void startBurst(eng::Vec3 from, float smoothMin, float smoothMax, const std::shared_ptr<eng::Sprite>& even,
                  const std::shared_ptr<eng::Sprite>& odd);
  void settleRunningBurst();
  void credit();
  eng::Task burstMove(size_t k, eng::Vec3 target, float smoothTime);
  eng::Task flyIn(size_t k, float smoothTime);

  bool iconsMade_ = false;
  bool credited_ = true;  // the running burst's balance has been raised
  int arrived_ = 0;       // icons of the running burst that reached the counter
};

}  // namespace game
