// The whole squish loop in the real main scene, with the play screen's counters handed to the
// floating coins as the play screen does: holding a finger on the slime drops toppings from
// the topping template, letting go pops once, and a tapped topping flies to the counter and is
// credited and stored exactly once. Letting go over a button makes no pop.
#include <gtest/gtest.h>

#include <vector>

#include "core/sound_mng.h"
#include "play/coin_floating.h"
#include "play/mesh_deformer_input.h"
#include "play/object_topping.h"
#include "play/slime_sellect.h"
#include "tests/play/play_fixture.h"

namespace {

struct FlowWorld : playtest::PlayWorld {
  game::MeshDeformerInput* input = nullptr;
  eng::GameObject* holder = nullptr;
  eng::AudioSource* effects = nullptr;
  eng::Vec2 centre{540, 1110};  // the middle of the headless screen, on the round slime

  FlowWorld() {
    startWithScreen();
    input = gameMng()._deformerInput.get();
    holder = input->m_Content_3D_Gold_Gem.get();
    effects = gameMng().m_soundMng.get()->m_Source_SoundEffect.get();
    game::CoinFloating& floating = *gameMng().m_coinFloating.get();
    floating.Func_Init(screen.coinCounter, screen.gemCounter, world.resources().loadTemplate("Coin_Floating"),
                       1, screen.floatingHolder);
    gameMng().m_slimeSellect.get()->gameObject().setActive(true);
    frame();
  }
  void down(eng::Vec2 at) { world.input().queuePointerDown(0, at); }
  void up() { world.input().queuePointerUp(0); }
  std::vector<eng::GameObject*> toppings() {
    std::vector<eng::GameObject*> out;
    for (size_t i = 0; i < holder->childCount(); ++i)
      if (holder->child(i)->activeSelf()) out.push_back(holder->child(i));
    return out;
  }
};

TEST(PlayFlowTest, HoldDropReleaseTapAndCollect) {
  FlowWorld w;
  w.input->m_Time_Delay_Coin = 1;
  w.input->m_TimeCount = 1;
  int coins = w.data().m_Number_Coin, gems = w.data().m_Number_Gem;

  w.down(w.centre);
  int drops = 0;
  float last = w.input->m_TimeCount;
  for (int f = 0; f < 210; ++f) {  // 3.5 s
    w.frame();
    if (w.input->m_TimeCount > last) ++drops;
    last = w.input->m_TimeCount;
  }
  EXPECT_EQ(drops, 3);
  std::vector<eng::GameObject*> dropped = w.toppings();
  ASSERT_GE(dropped.size(), 3u) << "three drops of two or three coins or one gem";
  EXPECT_LE(dropped.size(), 9u);
  for (eng::GameObject* t : dropped) {
    EXPECT_EQ(t->tag, "CoinGem");
    EXPECT_FALSE(t->getComponent<game::ObjectTopping>()->isReward()) << "no ad service: plain toppings";
  }
  EXPECT_TRUE(w.gameMng().m_soundMng.get()->m_Source_Play.get()->isPlaying())
      << "the squish plays while held";

  w.up();
  w.frame();
  EXPECT_EQ(w.effects->oneShots().size(), 1u) << "one slime-out pop on release";
  EXPECT_FALSE(w.gameMng().m_soundMng.get()->m_Source_Play.get()->isPlaying());
  w.frames(3);
  EXPECT_LE(w.effects->oneShots().size(), 1u);

  // Tap one topping where the camera sees it.
  eng::GameObject* tapped = dropped.front();
  bool gold = tapped->getComponent<game::ObjectTopping>()->isGold();
  eng::Vec3 p = w.gameMng().m_mainCamera.get()->worldToScreenPoint(tapped->transform().position());
  w.down({p.x, p.y});
  w.frame();
  w.up();
  w.frame();
  EXPECT_FALSE(tapped->activeSelf()) << "collected";
  EXPECT_EQ(w.data().m_Number_Coin, coins);
  EXPECT_EQ(w.data().m_Number_Gem, gems);
  ASSERT_GE(w.framesUntil([&] {
    eng::GameObject& h = *w.screen.floatingHolder.get();
    return h.childCount() > 0 && !h.child(0)->activeSelf();
  }),
            0);
  EXPECT_EQ(w.data().m_Number_Coin, coins + (gold ? 1 : 0));
  EXPECT_EQ(w.data().m_Number_Gem, gems + (gold ? 0 : 1));
  EXPECT_EQ(w.store.getInt(gold ? "Key_Coin" : "Key_Gem", -1), gold ? coins + 1 : gems + 1);
  w.frames(30);
  EXPECT_EQ(w.data().m_Number_Coin + w.data().m_Number_Gem, coins + gems + 1) << "exactly one";
}

TEST(PlayFlowTest, LettingGoOverAButtonMakesNoPop) {
  FlowWorld w;
  eng::ui::makeButton(*w.screen.canvas.get(), "Back", "Back", eng::ui::centered({300, 200}, {0, -900}));
  w.frame();
  eng::Vec3 button = eng::ui::worldPosition(*w.screen.canvas.get()->findChild("Back")).value();
  eng::Vec2 onButton{button.x, button.y};
  w.down(w.centre);
  w.frames(20);
  ASSERT_TRUE(w.input->m_isOn);
  w.world.input().queuePointerMove(0, onButton);
  w.frames(2);
  ASSERT_TRUE(w.world.input().isPointerOverUI(0));
  EXPECT_FALSE(w.input->m_isOn) << "over the button the squish has ended";
  w.up();
  w.frames(3);
  EXPECT_TRUE(w.effects->oneShots().empty());
}

}  // namespace
