/*
 * Turns one request into a picture that moves frame by frame to a counter and raises the balance
 * on landing. Func_Init stores the references, and Func_Move then picks a picture, places it and
 * starts a flight coroutine. Each flight keeps its own velocity, target and amount in its
 * coroutine, so flights share only the holder's children. A child's active flag marks it as taken:
 * Func_Move sets it, and flight clears it on landing.
 */
#include "play/coin_floating.h"

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "platform/log/log.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
constexpr float kArrived = 0.01f;  // a flight has landed this close to its counter
}  // namespace

void CoinFloating::start() {
  m_Screen_Width = float(world().screen().width);
  m_Screen_Height = float(world().screen().height);
}

void CoinFloating::Func_Init(eng::Ref pos_Gold, eng::Ref pos_Gem, eng::Ref m_object_Gold, float canvasS,
                             eng::Ref contain_Floating) {
  _pos_Gold = pos_Gold;
  _pos_Gem = pos_Gem;
  m_Gold_Object = m_object_Gold;
  canvasSacle = canvasS;
  m_Contain_Floating = contain_Floating;
}

eng::GameObject* CoinFloating::takePicture() {
  eng::GameObject* holder = m_Contain_Floating.get();
  if (!holder) return nullptr;
  // Any inactive child counts as free, so the holder grows only when all its pictures are in
  // flight.
  for (size_t i = 0; i < holder->childCount(); ++i) {
    eng::GameObject* c = holder->child(i);
    if (c && !c->activeSelf()) return c;
  }
  const eng::GameObject* original = m_Gold_Object.get();
  if (!original) return nullptr;
  return &world().instantiate(*original, holder);
}

void CoinFloating::Func_Move(int numberAdd, eng::Vec3 posStart, bool isGold) {
  eng::GameObject* picture = takePicture();
  if (!picture) {
    eng::log::warning(
        "CoinFloating: no holder or picture template yet (Func_Init not called); nothing credited");
    return;
  }
  // Claims the picture, so a second call in the same frame gets another one.
  picture->setActive(true);
  if (auto* image = picture->getComponent<eng::Image>()) {
    image->sprite = isGold ? m_Sprite_Gold : m_Sprite_Gem;
    image->setNativeSize();
  }
  if (m_Screen_Width <= 0 || m_Screen_Height <= 0) start();  // asked before the first frame
  // Scales each axis separately from pixels to the reference canvas: on a 720-pixel-wide screen, x
  // = 180 becomes 180 * 1440 / 720 = 360.
  eng::Vec2 anchored{posStart.x * m_Screen_Default_Width / m_Screen_Width,
                     posStart.y * m_Screen_Default_Height / m_Screen_Height};
  picture->transform().rectData().anchoredPosition = anchored;

  const eng::Ref& counter = isGold ? _pos_Gold : _pos_Gem;
  eng::Vec3 target{};
  if (const eng::GameObject* c = counter.get()) {
    if (auto p = eng::ui::worldPosition(*c)) target = *p;
  }
  // The target is a position read once, so a counter that moves later is not followed.
  startCoroutine(flight(picture->ref(), target, numberAdd, isGold));
}

eng::Task CoinFloating::flight(eng::Ref picture, eng::Vec3 target, int numberAdd, bool isGold) {
  eng::Vec3 velocity{};
  // The trail starts where the picture was placed (a fresh trail on enabling).
  if (eng::GameObject* p = picture.get())
    if (auto* trail = p->getComponent<eng::TrailRenderer>()) trail->setEnabled(true);
  while (true) {
    eng::GameObject* p = picture.get();
    if (!p) co_return;  // the play screen went away with its pictures: nothing to credit
    // A picture without a world position counts as already at the target, so it lands and is
    // credited at once.
    eng::Vec3 at = eng::ui::worldPosition(*p).value_or(target);
    // Smoothing slows down near the target, so a small distance ends the flight rather than exact
    // equality.
    if (eng::distance(at, target) <= kArrived) break;
    eng::ui::setWorldPosition(
        *p, eng::smoothDamp(at, target, velocity, timeChange, float(world().time().deltaTime)));
    co_await eng::nextFrame();
  }
  if (eng::GameObject* p = picture.get()) {
    // Closes the remaining gap before the picture is hidden and becomes free for reuse.
    eng::ui::setWorldPosition(*p, target);
    p->setActive(false);
    if (auto* trail = p->getComponent<eng::TrailRenderer>()) trail->setEnabled(false);
  }
  GameMngBase* mng = GameMngBase::Instance(world());
  GameDataMng* data = mng ? mng->m_gameDataMng.get() : nullptr;
  if (!data) {
    eng::log::warning("CoinFloating: no data store to credit the flight");
    co_return;
  }
  data->Func_Add_Coin_Or_Gem(isGold, numberAdd);
}

}  // namespace game
