#pragma once
// A second prize wheel, separate from the daily spin: it draws its prize from a weighted table
// of eight, turns the wheel with a tween that ends exactly on the drawn sector and shows the
// prize in a popup. It keeps nothing across runs and pays nothing; its popup buttons are left
// to whichever screen carries it. It also carries three blink patterns for two rows of lamps.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class SpinUI : public eng::Behaviour<SpinUI> {
 public:
  enum class RewardSpinType { Gold = 0, Gem = 1, Hint = 2, AddSpin = 3 };
  struct DataRewardSpin {
    RewardSpinType rewardType = RewardSpinType::Gold;
    int rewardValue = 0;
    float probability = 0;  // after InitReward, the running sum of the weights
  };
  static constexpr float kSpinSeconds = 6;

  eng::Ref trMainWheel;  // (transform)
  int maxPart = 8;
  std::vector<DataRewardSpin> datarewards;
  int indexReward = 0;
  bool isSpining = false;
  eng::Ref popupReward;
  eng::Handle<eng::Text> txt_rewardpopup;
  eng::Handle<eng::Image> img_rewardpopup;
  eng::AnimationCurve curveSpin = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
  eng::Handle<eng::Button> bt_x2Reward;
  eng::Handle<eng::Button> bt_skip;
  eng::Handle<eng::Button> bt_collect;
  std::vector<eng::Handle<eng::Animator>> animatorLightHeads;
  std::vector<eng::Handle<eng::Animator>> animatorLightBodys;
  std::string stateBlink = "blink";
  eng::TaskId corouLightHead{};
  eng::TaskId corouLightBody{};

  void awake() override;     // InitReward
  void onEnable() override;  // StopCorouLightLamp

  void StartSpin();
  void InitReward();
  // The prize index for a draw `a` of 0..99.
  int RewardForDraw(int a) const;
  int RandomReward();
  // Whole turns taken off a resting angle, as StartSpin does before it turns.
  static float withoutWholeTurns(float z);
  void ShowReward();
  void StopCorouLightLamp();

  eng::Task ieLightHeadBlinkType1(float delay, float timeDelayBlink);
  eng::Task ieLightHeadBlinkType2(float delay, float timeDelayBlink);
  eng::Task ieLightHeadBlinkType3(float delay, float timeDelayBlink);
  eng::Task ieLightBodyBlinkType1(float delay, float timeDelayBlink);
  eng::Task ieLightBodyBlinkType2(float delay, float timeDelayBlink);
  eng::Task ieLightBodyBlinkType3(float delay, float timeDelayBlink);

 private:
  using Lamps = std::vector<eng::Handle<eng::Animator>> SpinUI::*;
  eng::Task chase(Lamps lamps, float delay, float timeDelayBlink);
  eng::Task all(Lamps lamps, float delay, float timeDelayBlink);
  eng::Task alternate(Lamps lamps, float delay, float timeDelayBlink);
  void blink(Lamps lamps, size_t from, size_t step);
};

}  // namespace game
