/*
 * Plays a reward burst of UI icons and adds the reward to the coin or gem balance. A play call
 * records the reward and scatters the icons, one coroutine each; update() waits until every
 * scatter slot is marked done, then starts a second set of coroutines that fly the icons to a
 * counter. Each landing adds a share to the counter's label, and the last one triggers the credit.
 * The phases are joined by shared flags and lists, so the amounts and flags must be set before the
 * icons start.
 */
#include "play/effect_coin_and_gem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "platform/log/log.h"
#include "platform/math/smooth_damp.h"
#include "platform/ui/ui.h"

namespace game {

namespace {

// Distance at which an icon counts as arrived; the damped motion slows as it nears its target, so
// waiting for exact equality could hold a burst open.
constexpr float kArrived = 0.01f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Reads the leading number of the label's text. A missing label, text that does not start with a
// number, or a non-finite value counts as 0.
double labelValue(const eng::Text* label) {
  if (!label) return 0;
  const char* s = label->text.c_str();
  char* end = nullptr;
  double v = std::strtod(s, &end);
  return end == s || !std::isfinite(v) ? 0 : v;
}

// A counter label shows whole numbers as such ("150") and part-way values with at most two
// decimals ("104.5"), never float noise like "104.49999".
std::string labelText(double v) {
  // The whole-number test runs first, so 149.998 gives "150"; 7.1 is printed as "7.10" and then
  // loses its trailing zero.
  double whole = std::round(v);
  if (std::abs(v - whole) < 0.005) return std::to_string(int64_t(whole));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// True for an empty list as well, so a caller that needs entries must check the size itself.
bool allTrue(const std::vector<bool>& list) {
  return std::all_of(list.begin(), list.end(), [](bool b) { return b; });
}

}  // namespace

void Effect_CoinAndGem::start() {
  makeIcons();
}

// Runs once, whether start() or a play call gets here first. The template is itself icon 0, so an
// m_numberShow of 10 makes nine copies.
void Effect_CoinAndGem::makeIcons() {
  if (iconsMade_) return;
  iconsMade_ = true;
  if (eng::GameObject* icon = gameObject().child(0)) {
    m_trans_Icon.push_back(icon->ref());
    for (int i = 1; i < m_numberShow; ++i) {
      eng::GameObject& copy = world().instantiate(*icon, &gameObject());
      copy.setActive(false);
      m_trans_Icon.push_back(copy.ref());
    }
  } else {
    eng::log::warning("Effect_CoinAndGem: no icon template (child 0); rewards are credited without a burst");
  }
  if (eng::GameObject* o = m_rectTranEnd_Gold.get())
    m_Text_Coin = eng::Handle<eng::Text>(o->getComponentInChildren<eng::Text>(true));
  if (eng::GameObject* o = m_rectTranEnd_Gem.get())
    m_Text_Gem = eng::Handle<eng::Text>(o->getComponentInChildren<eng::Text>(true));
}

void Effect_CoinAndGem::Func_Init() {
  numberGoldAdd = 0;
  m_CanPlayEffect = true;
  for (size_t i = 0; i < gameObject().childCount(); ++i)
    if (eng::GameObject* c = gameObject().child(i)) c->setActive(false);
}

void Effect_CoinAndGem::Func_Play(std::shared_ptr<eng::Sprite> sprite, int numberAdd, bool isGold) {
  makeIcons();
  stopAllCoroutines();
  // Must come before the new amounts are stored, because settling credits whatever numberGoldAdd
  // and numberGemAdd hold at that moment.
  if (!m_CanPlayEffect) settleRunningBurst();

  GameMngBase* mng = GameMngBase::Instance(world());
  GameDataMng* data = mng ? mng->m_gameDataMng.get() : nullptr;
  isPlay = true;
  if (isGold) {
    numberGoldAdd = numberAdd;
    numberGemAdd = 0;
    numberAddEndGold = addSaturating(data ? data->m_Number_Coin : 0, numberAdd);
    numberAddEndGem = 0;
  } else {
    numberGoldAdd = 0;
    numberGemAdd = numberAdd;
    numberAddEndGold = 0;
    numberAddEndGem = addSaturating(data ? data->m_Number_Gem : 0, numberAdd);
  }
  m_CanPlayEffect = false;
  m_list_MoveStart.clear();
  m_list_MoveEnd.clear();
  isStart = true;
  credited_ = false;
  arrived_ = 0;
  eng::Vec3 from = eng::ui::worldPosition(gameObject()).value_or(eng::Vec3{});
  startBurst(from, 0.1f, 0.15f, sprite, sprite);
}

// Starts from the screen centre with slower smoothing than the single-sprite form; even icons show
// sprite_1 and odd ones sprite_2.
void Effect_CoinAndGem::Func_Play(std::shared_ptr<eng::Sprite> sprite_1,
                                  std::shared_ptr<eng::Sprite> sprite_2, int numberAdd_1, int numberAdd_2) {
  makeIcons();
  isPlay = true;
  numberGoldAdd = numberAdd_1;
  numberGemAdd = numberAdd_2;
  m_CanPlayEffect = false;
  m_list_MoveStart.clear();
  m_list_MoveEnd.clear();
  isStart = true;
  credited_ = false;
  arrived_ = 0;
  const eng::Screen& screen = world().screen();
  startBurst({screen.width * 0.5f, screen.height * 0.5f, 0}, 0.15f, 0.35f, sprite_1, sprite_2);
}

void Effect_CoinAndGem::startBurst(eng::Vec3 from, float smoothMin, float smoothMax,
                                   const std::shared_ptr<eng::Sprite>& even,
                                   const std::shared_ptr<eng::Sprite>& odd) {
  const size_t n = m_trans_Icon.size();
  // With no icons nothing would ever land, so the reward is credited here and the state returns to
  // idle.
  if (n == 0) {
    credit();
    isStart = false;
    isPlay = false;
    m_CanPlayEffect = true;
    return;
  }
  eng::Random& random = world().random();
  // Each icon gets a random angle inside its own slice, which keeps the ring evenly filled: with
  // 10 icons, icon 3 flies between 108 and 144 degrees.
  const float slice = 360.0f / float(n);
  for (size_t k = 0; k < n; ++k) {
    eng::GameObject* icon = m_trans_Icon[k].get();
    float angle = random.range(slice * float(k), slice * float(k + 1)) * kDegToRad;
    float radius = random.range(0.8f * m_speed, 1.5f * m_speed);
    float smooth = random.range(smoothMin, smoothMax);
    // The slot is added before the coroutine starts, since burstMove() marks it by index.
    m_list_MoveStart.push_back(false);
    if (!icon) {
      m_list_MoveStart.back() = true;  // a lost icon does not hold the burst up
      continue;
    }
    if (auto* image = icon->getComponent<eng::Image>()) image->sprite = k % 2 == 0 ? even : odd;
    icon->setActive(true);
    eng::ui::setWorldPosition(*icon, from);
    eng::Vec3 target = from + eng::Vec3{std::sin(angle), std::cos(angle), 0} * radius;
    startCoroutine(burstMove(k, target, smooth));
  }
}

eng::Task Effect_CoinAndGem::burstMove(size_t k, eng::Vec3 target, float smoothTime) {
  eng::Vec3 velocity{};
  while (eng::GameObject* icon = m_trans_Icon[k].get()) {
    // If no position can be read, the target stands in for it, so the distance is zero and the
    // loop ends.
    eng::Vec3 at = eng::ui::worldPosition(*icon).value_or(target);
    if (eng::distance(at, target) <= kArrived) {
      eng::ui::setWorldPosition(*icon, target);
      break;
    }
    eng::ui::setWorldPosition(
        *icon, eng::smoothDamp(at, target, velocity, smoothTime, float(world().time().deltaTime)));
    co_await eng::nextFrame();
  }
  // The list may have been cleared in the meantime, hence the bounds check.
  if (k < m_list_MoveStart.size()) m_list_MoveStart[k] = true;
}

// Flies one icon to the counter and books its landing. An icon lost on the way leaves the loop and
// still counts, so the final credit is not held up.
eng::Task Effect_CoinAndGem::flyIn(size_t k, float smoothTime) {
  const eng::Ref& end = numberGoldAdd != 0 ? m_rectTranEnd_Gold : m_rectTranEnd_Gem;
  eng::Vec3 target{};
  if (const eng::GameObject* o = end.get()) target = eng::ui::worldPosition(*o).value_or(eng::Vec3{});
  eng::Vec3 velocity{};
  while (eng::GameObject* icon = m_trans_Icon[k].get()) {
    eng::Vec3 at = eng::ui::worldPosition(*icon).value_or(target);
    if (eng::distance(at, target) <= kArrived) break;
    eng::ui::setWorldPosition(
        *icon, eng::smoothDamp(at, target, velocity, smoothTime, float(world().time().deltaTime)));
    co_await eng::nextFrame();
  }
  if (eng::GameObject* icon = m_trans_Icon[k].get()) {
    icon->setActive(false);
    eng::ui::setWorldPosition(*icon, target);
  }
  m_list_MoveEnd.push_back(true);

  const bool gold = numberGoldAdd != 0;
  const int reward = gold ? numberGoldAdd : numberGemAdd;
  eng::Text* label = (gold ? m_Text_Coin : m_Text_Gem).get();
  // Each share is rounded to label precision: 100 over 3 icons from 0 shows 33.33, 66.66, then
  // 99.99, and credit() replaces the last with the exact total.
  if (label) label->text = labelText(labelValue(label) + double(reward) / double(m_trans_Icon.size()));
  // The balance is raised when the last icon lands, from whole numbers: counting the landed
  // icons, never comparing the label's real-number sum (which misses by rounding for rewards
  // that are not a multiple of the icon count).
  if (++arrived_ == int(m_trans_Icon.size())) credit();
}

void Effect_CoinAndGem::credit() {
  // Makes crediting happen once per burst, although the last landing, a new play call and
  // onDisable() can all ask for it.
  if (credited_) return;
  credited_ = true;
  GameMngBase* mng = GameMngBase::Instance(world());
  GameDataMng* data = mng ? mng->m_gameDataMng.get() : nullptr;
  if (!mng || !mng->m_gameEvent || !data) {
    eng::log::warning("Effect_CoinAndGem: no event hub or data store; the reward is not credited");
    return;
  }
  // From the balance now, not the one at the start of the burst: coins that floated in while
  // the burst ran are kept.
  if (numberGoldAdd != 0) {
    int total = addSaturating(data->m_Number_Coin, numberGoldAdd);
    // Listeners receive the new total, not the amount added.
    mng->m_gameEvent->Event_CoinChange.invoke(total);
    if (eng::Text* label = m_Text_Coin.get()) label->text = std::to_string(total);
  } else if (numberGemAdd != 0) {
    int total = addSaturating(data->m_Number_Gem, numberGemAdd);
    mng->m_gameEvent->Event_GemChange.invoke(total);
    if (eng::Text* label = m_Text_Gem.get()) label->text = std::to_string(total);
  }
}

void Effect_CoinAndGem::settleRunningBurst() {
  // Every icon task has been stopped; the running reward is credited now, in one go.
  for (const eng::Ref& r : m_trans_Icon)
    if (eng::GameObject* icon = r.get()) icon->setActive(false);
  credit();
}

void Effect_CoinAndGem::onDisable() {
  // A true m_CanPlayEffect means no burst is open, so there is nothing to settle.
  if (m_CanPlayEffect) return;
  credit();
  m_list_MoveStart.clear();
  m_list_MoveEnd.clear();
  isStart = false;
  isPlay = false;
  m_CanPlayEffect = true;
}

// Drives the two phases: scatter while isStart is set, then the flight to the counter.
void Effect_CoinAndGem::update() {
  if (!isPlay) return;
  if (isStart) {
    if (!allTrue(m_list_MoveStart)) return;
    isStart = false;
    m_list_MoveStart.clear();
    eng::Random& random = world().random();
    for (size_t k = 0; k < m_trans_Icon.size(); ++k) startCoroutine(flyIn(k, random.range(0.1f, 0.15f)));
    return;
  }
  // The size check carries the test, because landings only append true and an empty list would
  // pass allTrue().
  if (m_list_MoveEnd.size() == m_trans_Icon.size() && allTrue(m_list_MoveEnd)) {
    m_list_MoveEnd.clear();
    m_CanPlayEffect = true;
    isPlay = false;
  }
}

}  // namespace game
