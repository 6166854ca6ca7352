/*
 * Keeps one ball of the shelf on show and lets the player page, buy, unlock or pick it. Start
 * rebuilds the shelf and the ownership array, and later actions work on the ball behind b; page,
 * buying and watch do nothing when it is empty. Paging moves current and b together, then sets the
 * buttons from ownership, while buying and watching change ownership, store it and switch the
 * buttons themselves. A ball's number has to equal its child index, since ballAt uses it as one.
 */
#include "minigames/dunk_ball/shop.h"

#include <string>

#include "core/store_access.h"
#include "minigames/dunk_ball/array_store.h"
#include "platform/log/log.h"

namespace game::DunkBall {

namespace {
void show(const eng::Ref& r, bool on) {
  if (eng::GameObject* o = r.get()) o->setActive(on);
}
void say(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}
std::string watchKey(int number) {
  return "watch" + std::to_string(number);
}
// The watch presses still needed for a ball as stored, 0 before the first. A count that is not
// one of 1 .. numberAds (a damaged save) would never count down to the ball: it starts over.
int watchesLeft(eng::World& world, const DunkBall::ball& shown) {
  const std::string key = watchKey(shown.number);
  const int left = storeGetInt(world, key, 0);
  // With numberAds 3 the values 0 to 3 pass, while 4 or -1 is logged and read as 0. The stored
  // value stays as it is until the next press writes a new count.
  if (left >= 0 && left <= shown.numberAds) return left;
  eng::log::warning("dunk ball: the saved \"" + key + "\" holds " + std::to_string(left) +
                    ", not a count of 0 to " + std::to_string(shown.numberAds) + "; starting over");
  return 0;
}
}  // namespace

void shop::start() {
  ball.clear();
  for (size_t i = 0; i < gameObject().childCount(); ++i) ball.emplace_back(gameObject().child(i));
  const int n = int(ball.size());

  init = storeGetInt(world(), "init", 0);
  // The first ball is granted here, on the first start with addBall set. Without addBall an init
  // of 0 stays 0 and the array is used as stored.
  if (init == 0 && addBall) {
    owned.assign(size_t(n), 0);
    if (n > 0) owned[0] = 1;
    ArrayStore::SetIntArray(world(), "own", owned);
    init = 1;
    storeSetInt(world(), "init", 1);
  } else {
    owned = ArrayStore::GetIntArray(world(), "own");
  }
  if (addBall) {
    // Fits by index: five balls and a stored 1, 0, 1 give 1, 0, 1, 0, 0, so added balls start
    // unowned. Entries past the last ball are dropped.
    std::vector<int> fitted(size_t(n), 0);
    for (size_t i = 0; i < fitted.size() && i < owned.size(); ++i) fitted[i] = owned[i];
    owned = std::move(fitted);
    ArrayStore::SetIntArray(world(), "own", owned);
  }

  if (n > 0) {
    // The shop opens on the first child, whichever ball was chosen last.
    current = ball[0];
    b = eng::Handle<DunkBall::ball>(ball[0]->getComponent<DunkBall::ball>());
    for (int i = 1; i < n; ++i) show(ball[size_t(i)], false);
  }
  crd = storeGetInt(world(), "credit", 0);
  say(credit, std::to_string(crd));
  say(price, "owned");
  show(buy, false);
  show(play, true);
  show(prevs, false);
}

DunkBall::ball* shop::ballAt(int number) const {
  if (number < 0 || number >= int(ball.size())) return nullptr;
  eng::GameObject* o = ball[size_t(number)].get();
  return o ? o->getComponent<DunkBall::ball>() : nullptr;
}

// Without `addBall` the stored array may be shorter than the shelf: a missing entry reads as
// not owned and an unlock grows the array, so no ball is ever looked up past its end.
bool shop::isOwned(int number) const {
  return number >= 0 && number < int(owned.size()) && owned[size_t(number)] == 1;
}

void shop::setOwned(int number) {
  if (number < 0) return;
  if (number >= int(owned.size())) owned.resize(size_t(number) + 1, 0);
  owned[size_t(number)] = 1;
}

void shop::storeOwned() {
  ArrayStore::SetIntArray(world(), "own", owned);
}

void shop::next() {
  page(+1);
}

void shop::prev() {
  page(-1);
}

void shop::page(int step) {
  DunkBall::ball* shown = b.get();
  if (!shown) return;
  const int n = int(ball.size());
  if (step > 0) {
    show(prevs, true);
    if (shown->number >= n - 1) return;
    // Judged before the step: with 5 balls and number 3 showing, 3 + 2 is 5, so the neighbour is
    // the last one and the button goes.
    if (n == shown->number + 2) show(nextb, false);
  } else {
    show(nextb, true);
    if (shown->number <= 0) return;
    if (shown->number == 1) show(prevs, false);
  }
  DunkBall::ball* neighbour = ballAt(shown->number + step);
  if (!neighbour) return;
  // The old ball is hidden while current still points at it; replacing current first would leave
  // both on show.
  show(current, false);
  current = eng::Ref(neighbour->gameObject());
  show(current, true);
  b = eng::Handle<DunkBall::ball>(neighbour);
  showState(*neighbour);
}

void shop::showState(DunkBall::ball& shown) {
  if (isOwned(shown.number)) {
    show(buy, false);
    show(watchb, false);
    show(play, true);
    say(price, "owned");
  } else if (shown.ads) {
    show(watchb, true);
    show(buy, false);
    show(play, false);
    int left = watchesLeft(world(), shown);
    say(adst, "X " + std::to_string(left != 0 ? left : shown.numberAds));
    say(price, "");
  } else {
    show(watchb, false);
    show(buy, true);
    show(play, false);
    say(price, std::to_string(shown.price));
  }
}

void shop::buying() {
  DunkBall::ball* shown = b.get();
  if (!shown) return;
  if (crd < shown->price) {
    eng::log::info("not enogh money");
    return;
  }
  setOwned(shown->number);
  storeOwned();
  storeSetInt(world(), "ball", shown->number);
  crd -= shown->price;
  storeSetInt(world(), "credit", crd);
  // The balance on show follows the purchase at once.
  say(credit, std::to_string(crd));
  say(price, "owned");
  show(play, true);
  show(buy, false);
}

void shop::watch() {
  DunkBall::ball* shown = b.get();
  if (!shown) return;
  const int k = shown->number;
  const std::string key = watchKey(k);
  int left = watchesLeft(world(), *shown);
  // The first press starts from numberAds: with 3 the store goes 2, 1, 0 and the third press
  // unlocks. Zero also stands for not begun, so showState tests ownership before it looks at the
  // count.
  storeSetInt(world(), key, left != 0 ? left - 1 : shown->numberAds - 1);
  left = storeGetInt(world(), key, 0);
  if (left != 0) {
    say(adst, "X " + std::to_string(left));
    return;
  }
  setOwned(k);
  storeOwned();
  storeSetInt(world(), "ball", k);
  say(price, "owned");
  show(play, true);
  show(buy, false);
  show(watchb, false);
}

void shop::playing() {
  if (DunkBall::ball* shown = b.get()) storeSetInt(world(), "ball", shown->number);
  world().loadScene("main");
}

}  // namespace game::DunkBall
