// The whole squish loop on the play screen the gallery opens: holding a finger on the slime
// drops toppings from the topping template, letting go pops once, and a tapped topping flies
// to the counter and is credited and stored exactly once. Letting go over a button makes no pop.
#include <gtest/gtest.h>

#include <vector>

#include "play/object_topping.h"
#include "tests/play/play_fixture.h"

namespace {

struct FlowWorld : playtest::PlayWorld {
  FlowWorld() { openPlay(); }
};

TEST(PlayFlowTest, HoldDropReleaseTapAndCollect) {
  FlowWorld w;
  w.input().m_Time_Delay_Coin = 1;
  w.input().m_TimeCount = 1;
  int coins = w.coins(), gems = w.gems();

  w.down(w.centre());
  int drops = 0;
  float last = w.input().m_TimeCount;
  for (int f = 0; f < 210; ++f) {  // 3.5 s
    w.frame();
    if (w.input().m_TimeCount > last) ++drops;
    last = w.input().m_TimeCount;
  }
  EXPECT_EQ(drops, 3);
  std::vector<eng::GameObject*> dropped = w.toppings();
  ASSERT_GE(dropped.size(), 3u) << "three drops of two or three coins or one gem";
  EXPECT_LE(dropped.size(), 9u);
  for (eng::GameObject* t : dropped) {
    EXPECT_EQ(t->tag, "CoinGem");
    EXPECT_FALSE(t->getComponent<game::ObjectTopping>()->isReward()) << "no X2 ad loaded: plain toppings";
  }
  EXPECT_TRUE(w.squishSource().isPlaying()) << "the squish plays while held";

  w.up();
  w.frame();
  EXPECT_EQ(w.slimeOuts(), 1u) << "one slime-out pop on release";
  EXPECT_FALSE(w.squishSource().isPlaying());
  w.frames(3);
  EXPECT_LE(w.slimeOuts(), 1u);

  // Tap one topping where the camera sees it.
  eng::GameObject* tapped = dropped.front();
  bool gold = tapped->getComponent<game::ObjectTopping>()->isGold();
  w.down(w.screenOf(tapped->transform().position()));
  w.frame();
  w.up();
  w.frame();
  EXPECT_FALSE(tapped->activeSelf()) << "collected";
  EXPECT_EQ(w.coins(), coins);
  EXPECT_EQ(w.gems(), gems);
  ASSERT_GE(w.framesUntil([&] {
    eng::GameObject& h = w.at(playtest::kFloating);
    return h.childCount() > 0 && !h.child(0)->activeSelf();
  }),
            0);
  EXPECT_EQ(w.coins(), coins + (gold ? 1 : 0));
  EXPECT_EQ(w.gems(), gems + (gold ? 0 : 1));
  EXPECT_EQ(w.store.getInt(gold ? "Key_Coin" : "Key_Gem", -1), gold ? coins + 1 : gems + 1);
  EXPECT_EQ(w.text(gold ? playtest::kCoinCounter : playtest::kGemCounter),
            std::to_string(gold ? coins + 1 : gems + 1));
  w.frames(30);
  EXPECT_EQ(w.coins() + w.gems(), coins + gems + 1) << "exactly one";
}

TEST(PlayFlowTest, LettingGoOverAButtonMakesNoPop) {
  FlowWorld w;
  const std::string button = playtest::kPlay + "/Contain_All/DecorationButton";
  w.press(w.centre(), 20);
  ASSERT_TRUE(w.input().m_isOn);
  ASSERT_TRUE(w.active(button)) << "the decoration button is still up after a third of a second";
  w.move(w.centerOf(button));
  w.frames(2);
  ASSERT_TRUE(w.world.input().isPointerOverUI(0));
  EXPECT_FALSE(w.input().m_isOn) << "over the button the squish has ended";
  w.up();
  w.frames(3);
  EXPECT_EQ(w.slimeOuts(), 0u);
}

}  // namespace
