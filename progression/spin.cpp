/*
 * Runs the wheel from opening the screen to the next cool-down. onEnable decides from the stored
 * time whether a spin is available; TurnWheel draws the resting angle, and update then turns the
 * wheel through Spin_Award until it stops. The resting angle picks the prize, which RewardCoins
 * shows and counts up in the label. That label is also the record of the amount: doubling and
 * collecting both read the number back from it. Collecting pays, stores the next spin time and
 * clears m_isCanSpin, which makes update run the countdown.
 */
#include "progression/spin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/spin_time.h"
#include "core/store_access.h"
#include "core/ui_mng_base.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "saved/diy_sime_ui.h"
#include "services/ads_controller.h"

namespace game {

// The cases are negative because the wheel turns towards negative angles and fmod keeps the sign.
// The drawn angle 360 comes to rest at 0, so it has the case 0 and not -360.
SpinAward spinAwardForAngle(int r) {
  switch (r) {
    case -90:
      return {15, false};
    case -135:
      return {100, true};
    case -180:
      return {10, false};
    case -225:
      return {50, true};
    case -270:
      return {20, false};
    case -315:
      return {200, true};
    case 0:
      return {5, false};
    default:  // -45, and anything else
      return {150, true};
  }
}

// One second is taken off before splitting, and zero or less stays at zero: 3661 becomes 3660 and
// reads 01:01:00s. Hours wrap at 24, so a longer wait shows only its part within the day.
std::string Spin::countdownText(int64_t left) {
  left = left > 0 ? left - 1 : 0;
  const int hours = int((left / 3600) % 24);
  const int minutes = int((left / 60) % 60);
  const int secs = int(left % 60);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02ds", hours, minutes, secs);
  return buf;
}

// A clock registered as a service takes precedence over the system clock, and the times compared
// or stored here come through this method.
eng::LocalDateTime Spin::now() {
  if (eng::LocalClock* clock = world().services().get<eng::LocalClock>()) return clock->now();
  return eng::SystemLocalClock().now();
}

void Spin::setTurnable(bool on) {
  if (eng::Button* b = TurnButton.get()) b->interactable = on;
}

void Spin::onEnable() {
  std::optional<eng::LocalDateTime> next;
  if (storeHasKey(world(), Key_Spin_Time)) {
    const std::string text = storeGetText(world(), Key_Spin_Time);
    next = parseSpinTime(text);
    // Only a collect writes the key, always in this form: anything else is a damaged save,
    // and a damaged save must not lock the wheel for good.
    if (!next)
      eng::log::warning("Spin: \"Time_Spin\" holds '" + storeTextForLog(text) + "'; the spin is available");
  }
  // The wheel is locked only while the stored time is still ahead; a missing key, an unreadable
  // text or a time already reached leaves it available.
  if (next && now() < *next) {
    m_DateTime_NextSpin = *next;
    m_isCanSpin = false;
    setTurnable(false);
    if (eng::Text* t = m_TimeText.get()) t->text = countdownText(next->secondsSince(now()));
    return;
  }
  if (next) m_DateTime_NextSpin = *next;
  m_isCanSpin = true;
  setTurnable(true);
  if (eng::Text* t = m_TimeText.get()) t->text = "00:00:00";
}

// The countdown runs only during a cool-down, but Spin_Award is called every frame, since a turn
// happens while m_isCanSpin is true. That flag stays true until the prize is collected, so this
// method does not enable the button again in the middle of a turn.
void Spin::update() {
  if (!m_isCanSpin) {
    const eng::LocalDateTime t = now();
    if (t < m_DateTime_NextSpin) {
      if (eng::Text* text = m_TimeText.get()) text->text = countdownText(m_DateTime_NextSpin.secondsSince(t));
    } else {
      if (eng::Text* text = m_TimeText.get()) text->text = "00:00:00s";
      setTurnable(true);
      m_isCanSpin = true;
    }
  }
  Spin_Award();
}

void Spin::TurnWheel() {
  _currentLerpRotationTime = 0;
  // The sectors are 45, 90 and so on up to 360. Index 2 gives 135 and a final angle of -1935,
  // which is five turns and 135 degrees and rests at -135: 100 gold.
  for (int i = 0; i < 8; ++i) _sectorsAngles[i] = 45.0f * float(i + 1);
  const float angle = _sectorsAngles[world().random().range(0, 8)];
  _isStarted = true;
  _finalAngle = -(angle + 1800);
  setTurnable(false);
}

void Spin::Spin_Award() {
  if (!_isStarted) return;
  _currentLerpRotationTime += float(world().time().deltaTime);
  if (_currentLerpRotationTime > kSpinSeconds) {
    // Clamping the time makes the last frame land exactly on the final angle. _startAngle must be
    // reduced to within one turn before the award, which reads it; it is also where the next turn
    // begins.
    _currentLerpRotationTime = kSpinSeconds;
    _isStarted = false;
    _startAngle = std::fmod(_finalAngle, 360.0f);
    GiveAwardByAngle();
  }
  const float a = _currentLerpRotationTime / kSpinSeconds;
  // An ease curve that starts and ends at rest: a = 0.5 gives s = 0.5, and a = 1 gives s = 1,
  // where _startAngle drops out of the sum below.
  const float s = a * a * a * (a * (6 * a - 15) + 10);
  if (eng::GameObject* wheel = Circle.get())
    wheel->transform().setLocalEulerAngles({0, 0, _startAngle + (_finalAngle - _startAngle) * s});
}

void Spin::GiveAwardByAngle() {
  // The cast loses nothing, because the resting angle is a whole multiple of 45 that a float holds
  // exactly.
  const SpinAward award = spinAwardForAngle(int(_startAngle));
  RewardCoins(award.amount, award.isGold);
}

void Spin::RewardCoins(int awardCoins, bool isGold) {
  // The currency is kept in the member because the label holds only the number; collecting needs
  // both.
  m_isGoldAward = isGold;
  if (eng::Image* image = m_Image_Award.get()) image->sprite = isGold ? m_Sprite_Gold : m_Sprite_Gem;
  eng::Text* text = RewardCoinText.get();
  if (eng::GameObject* panel = text ? text->gameObject().parent() : nullptr) panel->setActive(true);
  if (eng::Button* video = m_Btn_Reward.get()) {
    AdsController* ads = AdsController::Instance(world());
    video->gameObject().setActive(ads && ads->IsReady_X2());
  }
  startCountUp(awardCoins);
}

void Spin::startCountUp(int numberAward) {
  // One count-up at a time: a doubling restarts it from 0.
  if (!m_countUp.isNull()) stopCoroutine(m_countUp);
  m_countUp = startCoroutine(UpdateCoinsAmount(numberAward, m_isGoldAward));
}

eng::Task Spin::UpdateCoinsAmount(int numberAward, bool) {
  double t = 0;
  while (t < kCountUpSeconds) {
    if (eng::Text* text = RewardCoinText.get()) {
      // The number climbs at twice the prize per second, so it is full after half a second: a
      // prize of 100 shows 50 at 0.25 s. The last line writes the exact prize, as frames need not
      // fall on the end time.
      const double v = std::clamp(double(numberAward) * 2 * t, 0.0, double(numberAward));
      text->text = std::to_string(int(std::floor(v)));
    }
    t += world().time().deltaTime;
    co_await eng::endOfFrame();
  }
  if (eng::Text* text = RewardCoinText.get()) text->text = std::to_string(numberAward);
}

int Spin::shownAward() const {
  const eng::Text* text = RewardCoinText.get();
  if (!text) return 0;
  try {
    return std::stoi(text->text);
  } catch (...) {
    return 0;  // the template's placeholder text before any count-up
  }
}

void Spin::Func_CLick_Button_Reward() {
  // The button goes away before the ad is requested, so one prize offers one doubling. The
  // callback reads the label when it runs: 100 shown counts up again to 200.
  if (eng::Button* video = m_Btn_Reward.get()) video->gameObject().setActive(false);
  AdsController* ads = AdsController::Instance(world());
  if (!ads) {
    eng::log::warning("Spin: no ad service; the prize stays as it is");
    return;
  }
  const eng::Handle<Spin> self(this);
  ads->ShowReward_X2([self] {
    if (Spin* me = self.get()) me->startCountUp(me->shownAward() * 2);
  });
}

void Spin::Func_ClickButton_Collect() {
  eng::Text* text = RewardCoinText.get();
  if (eng::GameObject* panel = text ? text->gameObject().parent() : nullptr) panel->setActive(false);
  // The number shown is what is paid; a count-up still running stops here.
  const int amount = shownAward();
  if (!m_countUp.isNull()) {
    stopCoroutine(m_countUp);
    m_countUp = {};
  }
  GameMngBase* g = GameMngBase::Instance(world());
  if (GameDataMng* data = g ? g->m_gameDataMng.get() : nullptr)
    data->Func_Add_Coin_Or_Gem(m_isGoldAward, amount);
  else
    eng::log::warning("Spin: no data store; the prize was not paid");
  m_isCanSpin = false;
  // The cool-down counts from collecting, not from the turn: 24 hours add 86400 seconds. The
  // stored text serves the next onEnable, the member serves update.
  const eng::LocalDateTime next = now().plusSeconds(int64_t(m_Number_TimeNextSpin) * 3600);
  storeSetText(world(), Key_Spin_Time, formatSpinTime(next));
  m_DateTime_NextSpin = next;
  if (g) {
    g->m_Time_NextSpin = next;
    UIMngBase* ui = g->m_uiMng.get();
    if (eng::Image* marker = ui ? ui->spinMarker() : nullptr) marker->setEnabled(false);
  }
}

void Spin::Func_Close_Spin() {
  enableDisableNativeAds(world(), true);
  if (auto* anim = getComponent<eng::Animator>())
    anim->setTrigger("End");
  else
    gameObject().setActive(false);
}

}  // namespace game
