#pragma once
// The daily spin wheel (template "Spin", opened from the home screen's spin button). A tap on
// the spin button turns the wheel five full turns and more in four seconds onto one of eight
// sectors; the reward panel counts the sector's prize up, a rewarded video may double it, and
// collecting pays it and starts the cool-down, stored under "Time_Spin" in the form of
// core/spin_time.h and shown as a countdown.
//
// On the screen's root, which also carries the screen's Animator ("End" takes it away). The
// reward panel is RewardCoinText's parent.
#include <memory>
#include <string_view>

#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/time/local_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// The prize of the wheel resting at `r` degrees (a multiple of 45 in (-360, 0]).
struct SpinAward {
  int amount = 0;
  bool isGold = true;
};
SpinAward spinAwardForAngle(int r);

class Spin : public eng::Behaviour<Spin> {
 public:
  static constexpr std::string_view Key_Spin_Time = "Time_Spin";
  static constexpr float kSpinSeconds = 4;
  static constexpr float kCountUpSeconds = 0.5f;

  bool _isStarted = false;
  float _sectorsAngles[8] = {};
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;
  eng::Handle<eng::Button> TurnButton;
  eng::Ref Circle;
  eng::Handle<eng::Text> RewardCoinText;
  std::shared_ptr<eng::Sprite> m_Sprite_Gold;
  std::shared_ptr<eng::Sprite> m_Sprite_Gem;
  eng::Handle<eng::Button> m_Btn_Reward;
  eng::Handle<eng::Image> m_Image_Award;
  eng::Handle<eng::Text> m_TimeText;
  int m_Number_TimeNextSpin = 24;  // hours
  bool m_isCanSpin = false;
  bool m_isGoldAward = true;
  eng::LocalDateTime m_DateTime_NextSpin;

  void onEnable() override;
  void update() override;

  // Bound in the template.
  void TurnWheel();
  void Func_CLick_Button_Reward();
  void Func_ClickButton_Collect();
  void Func_Close_Spin();

  // The countdown text for a next spin `left` clock seconds away: "HH:MM:SSs", hours within the
  // day. The clock reads whole seconds, so the time really left is up to a second less than
  // `left`, and the text counts the whole seconds of that: a 24-hour cool-down starts at
  // 23:59:59s (not at a whole day, which would read 00:00:00s) and the last second reads
  // 00:00:00s.
  static std::string countdownText(int64_t left);

  // The reward panel with a prize (what the wheel does when it stops).
  void RewardCoins(int awardCoins, bool isGold);

 private:
  void Spin_Award();
  void GiveAwardByAngle();
  eng::Task UpdateCoinsAmount(int numberAward, bool isGold);
  void startCountUp(int numberAward);
  int shownAward() const;
  eng::LocalDateTime now();
  void setTurnable(bool on);

  eng::TaskId m_countUp{};
};

}  // namespace game
