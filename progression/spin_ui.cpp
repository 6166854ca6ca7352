/*
 * Draws a weighted prize first and then turns the wheel to the matching sector, so the animation
 * has no influence on the result. awake() prepares the prize table that StartSpin needs; when the
 * tween completes, ShowReward reads the drawn index and fills the popup. Separate endless
 * coroutines blink the head and body lamps, and enabling the screen stops those whose ids are
 * stored.
 */
#include "progression/spin_ui.h"

#include <cmath>

#include "platform/anim/tween.h"

namespace game {

void SpinUI::awake() {
  InitReward();
}

void SpinUI::onEnable() {
  StopCorouLightLamp();
}

void SpinUI::InitReward() {
  struct Row {
    RewardSpinType type;
    int value;
    float weight;
  };
  // The order is the order of sectors on the wheel, because StartSpin turns the row's index into
  // an angle.
  static constexpr Row kTable[8] = {
      {RewardSpinType::Gold, 100, 25}, {RewardSpinType::Gem, 10, 8},   {RewardSpinType::Gold, 200, 10},
      {RewardSpinType::Gem, 5, 10},    {RewardSpinType::Gold, 150, 6}, {RewardSpinType::Gem, 25, 3},
      {RewardSpinType::Gold, 50, 6},   {RewardSpinType::Gem, 15, 3},
  };
  // The wheel has eight sectors; a table of any other size would draw prizes off the wheel.
  maxPart = 8;
  datarewards.assign(size_t(maxPart), {});
  for (size_t i = 0; i < datarewards.size(); ++i)
    datarewards[i] = {kTable[i].type, kTable[i].value, kTable[i].weight};
  // Turns the weights into running totals, 25, 33, 43 and so on, which RewardForDraw compares with
  // a draw. It works in place, so the rows have to be freshly assigned beforehand, as above.
  for (size_t i = 1; i < datarewards.size(); ++i)
    datarewards[i].probability += datarewards[i - 1].probability;
}

// Returns the first row whose running total exceeds the draw: 24 gives row 0, 25 gives row 1 and
// 40 gives row 2. The last row is not compared and takes whatever no earlier row claimed.
int SpinUI::RewardForDraw(int a) const {
  for (int i = 0; i + 1 < maxPart && i < int(datarewards.size()); ++i)
    if (float(a) < datarewards[size_t(i)].probability) return i;
  return maxPart - 1;
}

int SpinUI::RandomReward() {
  return RewardForDraw(world().random().range(0, 100));
}

// Rounds before dividing, so 359.9996 counts as a whole turn. The sign is kept: -2295 holds six
// turns and leaves -135.
float SpinUI::withoutWholeTurns(float z) {
  return z - float(int(std::lround(z)) / 360) * 360;
}

void SpinUI::StartSpin() {
  indexReward = RandomReward();
  isSpining = true;
  eng::GameObject* wheel = trMainWheel.get();
  // Without a wheel there is nothing to wait for, so the drawn prize is shown at once.
  if (!wheel) {
    ShowReward();
    return;
  }
  const float z = withoutWholeTurns(wheel->transform().localEulerAngles().z);
  wheel->transform().setLocalEulerAngles({0, 0, z});
  // Six whole turns plus 45 degrees for each sector: index 3 gives -135 - 2160 = -2295.
  const float target = (-360.0f / float(maxPart)) * float(indexReward) - 2160;
  const eng::Handle<SpinUI> self(this);
  eng::tween::rotateLocal(world(), trMainWheel, {0, 0, target}, kSpinSeconds)
      .curve(curveSpin)
      .onComplete([self] {
        if (SpinUI* me = self.get()) me->ShowReward();
      });
}

// Needs a drawn index and a filled table; at() throws on an index outside it.
void SpinUI::ShowReward() {
  isSpining = false;
  if (eng::GameObject* popup = popupReward.get()) popup->setActive(true);
  if (eng::Button* b = bt_x2Reward.get()) b->gameObject().setActive(true);
  if (eng::Button* b = bt_skip.get()) b->gameObject().setActive(true);
  if (eng::Button* b = bt_collect.get()) b->gameObject().setActive(false);
  if (eng::Text* t = txt_rewardpopup.get())
    t->text = "+" + std::to_string(datarewards.at(size_t(indexReward)).rewardValue);
  if (eng::Image* i = img_rewardpopup.get()) i->sprite = nullptr;
}

// The ids are cleared after stopping, so a repeated call has nothing left to stop.
void SpinUI::StopCorouLightLamp() {
  if (!corouLightBody.isNull()) stopCoroutine(corouLightBody);
  if (!corouLightHead.isNull()) stopCoroutine(corouLightHead);
  corouLightBody = {};
  corouLightHead = {};
}

// Start and step choose the lamps: 0 and 1 take them all, 0 and 2 the even ones, 1 and 2 the odd
// ones. Empty handles are skipped.
void SpinUI::blink(Lamps lamps, size_t from, size_t step) {
  const auto& list = this->*lamps;
  for (size_t i = from; i < list.size(); i += step)
    if (eng::Animator* a = list[i].get()) a->play(stateBlink, 0);
}

// Loops until the coroutine is stopped. With 8 lamps and a delay of 0.1 s a round takes 9 waits,
// 0.9 s. The size is read anew each round.
eng::Task SpinUI::chase(Lamps lamps, float delay, float timeDelayBlink) {
  co_await eng::seconds(delay);
  while (true) {
    const size_t n = (this->*lamps).size();
    for (size_t i = 0; i <= n; ++i) {
      if (i < n)
        if (eng::Animator* a = (this->*lamps)[i].get()) a->play(stateBlink, 0);
      co_await eng::seconds(timeDelayBlink);  // the step after the last lamp lights none
    }
  }
}

eng::Task SpinUI::all(Lamps lamps, float delay, float timeDelayBlink) {
  co_await eng::seconds(delay);
  while (true) {
    blink(lamps, 0, 1);
    co_await eng::seconds(timeDelayBlink);
  }
}

// Even and odd lamps take turns, so one full cycle lasts two delays.
eng::Task SpinUI::alternate(Lamps lamps, float delay, float timeDelayBlink) {
  co_await eng::seconds(delay);
  while (true) {
    blink(lamps, 0, 2);
    co_await eng::seconds(timeDelayBlink);
    blink(lamps, 1, 2);
    co_await eng::seconds(timeDelayBlink);
  }
}

// The six wrappers just bind a pattern to the head or body lamps, so a change to a pattern affects
// both groups.
eng::Task SpinUI::ieLightHeadBlinkType1(float d, float t) {
  return chase(&SpinUI::animatorLightHeads, d, t);
}
eng::Task SpinUI::ieLightHeadBlinkType2(float d, float t) {
  return all(&SpinUI::animatorLightHeads, d, t);
}
eng::Task SpinUI::ieLightHeadBlinkType3(float d, float t) {
  return alternate(&SpinUI::animatorLightHeads, d, t);
}
eng::Task SpinUI::ieLightBodyBlinkType1(float d, float t) {
  return chase(&SpinUI::animatorLightBodys, d, t);
}
eng::Task SpinUI::ieLightBodyBlinkType2(float d, float t) {
  return all(&SpinUI::animatorLightBodys, d, t);
}
eng::Task SpinUI::ieLightBodyBlinkType3(float d, float t) {
  return alternate(&SpinUI::animatorLightBodys, d, t);
}

}  // namespace game
