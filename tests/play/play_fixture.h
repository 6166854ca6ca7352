#pragma once
// The whole game (tests/support/game_world.h) with the play screen opened the way a player
// opens it: the home screen, then the gallery's first free slime. The real "Play_Canvas" with
// its counters, its holder of flying coins and its reward effect, the real play slime and the
// real touch input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound_mng.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"
#include "play/coin_floating.h"
#include "play/effect_coin_and_gem.h"
#include "play/mesh_deformer.h"
#include "play/mesh_deformer_input.h"
#include "play/object_topping.h"
#include "play/play_ui.h"
#include "play/slime_sellect.h"
#include "tests/support/game_world.h"

namespace playtest {

using test_support::kPlay;
inline const std::string kTopBar = kPlay + "/Top_Bar";
inline const std::string kCoinCounter = kTopBar + "/CoinCounter";
inline const std::string kGemCounter = kTopBar + "/GemCounter";
inline const std::string kFloating = kPlay + "/Floating";
// The gallery's first free slime.
inline const std::string kFreeSlime = test_support::kGalleryList + "/Row_1/Bubblegum";

struct PlayWorld : test_support::GameWorld {
  using GameWorld::GameWorld;

  // The home screen, then a tap on the gallery's first free slime: the play screen shows.
  void openPlay() {
    startHome();
    tap(kFreeSlime);
    frame();
    ASSERT_TRUE(active(kPlay)) << "the gallery's free slime opens the play screen";
  }

  game::PlayUI& play() { return *ui().m_playUi; }
  game::MeshDeformerInput& input() { return *gameMng()._deformerInput; }
  game::SoundMng& sound() { return *gameMng().m_soundMng; }
  game::SlimeSellect& slime() { return *gameMng().m_slimeSellect; }
  game::CoinFloating& floating() { return *gameMng().m_coinFloating; }
  game::Effect_CoinAndGem& effect() { return *play()._Effect_CoinAndGem; }
  eng::Camera& camera() { return *gameMng().m_mainCamera; }
  game::MeshDeformer& sphere() { return *slime().m_Slime_Sphere->getComponent<game::MeshDeformer>(); }
  // Where the squish sound loops and where the one-shot effects play.
  eng::AudioSource& squishSource() { return *sound().m_Source_Play; }
  eng::AudioSource& effectSource() { return *sound().m_Source_SoundEffect; }
  // The slime-out pops playing now on the effect source (a button's click may play beside them).
  size_t slimeOuts() { return slimeOutVoices().size(); }
  std::vector<uint64_t> slimeOutVoices() {
    std::vector<uint64_t> ids;
    for (const eng::AudioVoice& v : effectSource().oneShots())
      for (const auto& clip : sound().m_audioClip_Slime_Out)
        if (v.clip == clip) ids.push_back(v.id);
    return ids;
  }

  eng::GameObject& toppingHolder() { return *input().m_Content_3D_Gold_Gem; }
  std::vector<eng::GameObject*> toppings() {
    std::vector<eng::GameObject*> out;
    eng::GameObject& holder = toppingHolder();
    for (size_t i = 0; i < holder.childCount(); ++i)
      if (holder.child(i)->activeSelf()) out.push_back(holder.child(i));
    return out;
  }
  // A topping from the real template dropped on the round slime at `at` (world), as a drop makes
  // one: a hidden one of the holder is reused first.
  game::ObjectTopping& dropTopping(eng::Vec3 at, bool isGold) {
    eng::GameObject* t = nullptr;
    eng::GameObject& holder = toppingHolder();
    for (size_t i = 0; i < holder.childCount() && !t; ++i)
      if (!holder.child(i)->activeSelf()) t = holder.child(i);
    if (!t) t = &world.instantiate(*input().m_3D_Gold_Gem, &holder);
    auto& topping = *t->getComponent<game::ObjectTopping>();
    topping.Func_Init(sphere(), at, isGold);
    return topping;
  }
  // Whether the reward draw of the next drop is lucky: the same draws as a drop (two tilt
  // angles, then the 0..9 draw) on a copy of the random source.
  bool nextDrawLucky() {
    eng::Random copy = world.random();
    copy.range(-6.0f, 6.0f);
    copy.range(-6.0f, 6.0f);
    return copy.range(0, 10) <= 7;
  }
  void seedLucky(bool lucky) {
    for (uint64_t seed = 1;; ++seed) {
      world.random().setSeed(seed);
      if (nextDrawLucky() == lucky) return;
    }
  }
  // The X2 placement loaded on the scripted SDK: reward toppings may drop.
  void loadX2() {
    initializeAds();
    loadAd(adUnits().rewardX2);
  }
  size_t activeChildren(const std::string& path) {
    eng::GameObject& o = at(path);
    size_t n = 0;
    for (size_t i = 0; i < o.childCount(); ++i) n += o.child(i)->activeSelf();
    return n;
  }

  eng::Vec2 screenOf(eng::Vec3 worldPoint) {
    eng::Vec3 s = camera().worldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }
  // The middle of the screen, on the round slime.
  eng::Vec2 centre() { return {float(world.screen().width) * 0.5f, float(world.screen().height) * 0.5f}; }
  void down(eng::Vec2 p, int finger = 0) { world.input().queuePointerDown(finger, p); }
  void move(eng::Vec2 p, int finger = 0) { world.input().queuePointerMove(finger, p); }
  void up(int finger = 0) { world.input().queuePointerUp(finger); }
  // A finger held on `p` for `n` frames (still down afterwards).
  void press(eng::Vec2 p, int n, int finger = 0) {
    down(p, finger);
    frames(n);
  }
  void release(int finger = 0) {
    up(finger);
    frame();
  }
};

inline eng::Vec3 worldPos(const eng::GameObject& o) {
  return eng::ui::worldPosition(o).value();
}

}  // namespace playtest
