// The touch input on the real play screen and the real creator: squishes push the slime and
// keep the squish sound going, letting go pops once, touches over the UI do nothing, drops come
// once a second however many fingers, a tapped topping flies (a plain one) or offers the X2
// video (a reward one), and in creator mode the creator's model is squished without drops.
#include "play/mesh_deformer_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "creator/create_slime.h"
#include "creator/create_slime_canvas.h"
#include "creator/slime_create.h"
#include "platform/physics/collider.h"
#include "tests/play/play_fixture.h"

namespace {

using eng::Vec3;
using playtest::kPlay;

const std::string kPicker = kPlay + "/Color_Decoration";

float dented(const game::MeshDeformer& d) {
  auto rest = d.originalVertices(), now = d.displacedVertices();
  float m = 0;
  for (size_t i = 0; i < rest.size(); ++i) m = std::max(m, (now[i] - rest[i]).length());
  return m;
}

struct InputWorld : playtest::PlayWorld {
  InputWorld() { openPlay(); }
  float dented() { return ::dented(sphere()); }
  // A point in front of the round slime, off its middle, where a topping can sit apart from a
  // finger in the middle.
  Vec3 aside() { return sphere().transform().position() + Vec3{1.0f, 0.6f, -2.0f}; }
  eng::Vec2 screenOf(const eng::GameObject& o) { return PlayWorld::screenOf(o.transform().position()); }
};

TEST(MeshDeformerInput, SquishPushesKeepsTheSoundAndReleasePlaysOneSlimeOut) {
  InputWorld w;
  w.tap(kPlay + "/Contain_All/DecorationButton");
  ASSERT_TRUE(w.play().m_isShowDecoration);
  w.press(w.centre(), 10);
  EXPECT_GT(w.dented(), 0.01f);
  EXPECT_TRUE(w.input().m_isOn);
  EXPECT_TRUE(w.input().m_isInteractive);
  EXPECT_TRUE(w.input().isDrag);
  EXPECT_TRUE(w.squishSource().isPlaying());
  EXPECT_FALSE(w.play().m_isShowDecoration) << "a squish closes the decoration panel";
  EXPECT_EQ(w.slimeOuts(), 0u);

  w.release();
  EXPECT_EQ(w.slimeOuts(), 1u);
  EXPECT_FALSE(w.squishSource().isPlaying()) << "the squish sound pauses";
  EXPECT_FALSE(w.input().m_isOn);
  EXPECT_FALSE(w.input().isDrag);
  std::set<uint64_t> pops;
  for (int i = 0; i < 10; ++i) {
    for (uint64_t id : w.slimeOutVoices()) pops.insert(id);
    w.frame();
  }
  EXPECT_EQ(pops.size(), 1u) << "one release, one clip";
}

TEST(MeshDeformerInput, TouchesOverUiAreIgnoredAndReleaseThereIsSilent) {
  InputWorld w;
  // The colour picker covers the whole screen, slime and all.
  w.at(kPicker).setActive(true);
  w.frame();
  float before = w.input().m_TimeCount;
  w.press(w.centre(), 30);
  ASSERT_TRUE(w.world.input().isPointerOverUI(0));
  EXPECT_EQ(w.dented(), 0.0f);
  EXPECT_EQ(w.input().m_TimeCount, before) << "a finger on the UI does not run the drop timer";
  EXPECT_FALSE(w.input().m_isOn);
  w.release();
  EXPECT_EQ(w.slimeOuts(), 0u);
  EXPECT_TRUE(w.toppings().empty());
}

TEST(MeshDeformerInput, ReleasingAfterASquishUnderAPanelThatCameUpPlaysNothing) {
  InputWorld w;
  w.press(w.centre(), 5);
  ASSERT_TRUE(w.input().m_isOn);
  w.at(kPicker).setActive(true);  // comes up under the finger during the squish
  w.frame();
  w.release();
  EXPECT_EQ(w.slimeOuts(), 0u);
  EXPECT_FALSE(w.input().m_isOn);
}

TEST(MeshDeformerInput, ThreeDropsInThreeAndAHalfSecondsWithTwoFingersAsWithOne) {
  InputWorld w;
  w.input().m_Time_Delay_Coin = 1;
  for (int fingers : {1, 2}) {
    SCOPED_TRACE(std::to_string(fingers) + " fingers");
    for (eng::GameObject* t : w.toppings()) t->setActive(false);  // a fresh slime for each run
    w.input().m_TimeCount = 1;
    w.down(w.centre());
    if (fingers == 2) w.down(w.centre() + eng::Vec2{80, 40}, 1);
    uint64_t start = w.world.time().frameCount;
    std::vector<uint64_t> dropFrames;
    size_t shown = 0;
    for (int i = 0; i < 210; ++i) {  // 3.5 s at 60 frames a second
      w.frame();
      if (i == 29) {
        EXPECT_NEAR(w.input().m_TimeCount, 0.5f, 1e-4f) << "once per frame";
      }
      size_t now = w.toppings().size();
      if (now != shown) {
        // A gold drop makes two or three toppings, a gem drop one.
        EXPECT_GE(now, shown + 1);
        EXPECT_LE(now, shown + 3);
        dropFrames.push_back(w.world.time().frameCount);
        shown = now;
      }
    }
    ASSERT_EQ(dropFrames.size(), 3u);
    // At about 1, 2 and 3 s: a float timer counting down in 1/60 steps may need one frame more
    // to reach zero, and the reset starts the next second from there.
    for (size_t d = 0; d < 3; ++d)
      EXPECT_NEAR(double(dropFrames[d] - start), 60.0 * double(d + 1), double(d) + 1.5);
    if (fingers == 2) w.up(1);
    w.release();
  }
}

TEST(MeshDeformerInput, DropsReuseHiddenToppingsFirst) {
  InputWorld w;
  eng::GameObject& holder = w.toppingHolder();
  while (holder.childCount() < 3) w.world.instantiate(*w.input().m_3D_Gold_Gem, &holder).setActive(false);
  const size_t before = holder.childCount();
  for (size_t i = 0; i < before; ++i) holder.child(i)->setActive(false);
  w.input().m_TimeCount = 0.001f;
  w.press(w.centre(), 1);
  ASSERT_FALSE(w.toppings().empty());
  EXPECT_EQ(holder.childCount(), before) << "no new topping while hidden ones are free";
  EXPECT_TRUE(holder.child(0)->activeSelf());
}

TEST(MeshDeformerInput, TappingAPlainToppingSendsOneCoinFlying) {
  InputWorld w;
  const int coins = w.coins();
  eng::GameObject& t = w.dropTopping(w.aside(), true).gameObject();
  ASSERT_FALSE(t.getComponent<game::ObjectTopping>()->isReward()) << "no X2 ad loaded";
  w.press(w.screenOf(t), 1);
  w.release();
  EXPECT_FALSE(t.activeSelf());
  EXPECT_EQ(w.activeChildren(playtest::kFloating), 1u) << "one coin flies";
  EXPECT_EQ(w.at(playtest::kFloating).child(0)->getComponent<eng::Image>()->sprite,
            w.floating().m_Sprite_Gold);
  ASSERT_GE(w.framesUntil([&] { return w.activeChildren(playtest::kFloating) == 0; }), 0);
  EXPECT_EQ(w.coins(), coins + 1);
}

TEST(MeshDeformerInput, ToppingsCannotBeTappedDuringASquish) {
  InputWorld w;
  eng::GameObject& t = w.dropTopping(w.aside(), false).gameObject();
  w.down(w.centre());
  w.frame();
  ASSERT_TRUE(w.input().isDrag);
  EXPECT_FALSE(t.getComponent<eng::BoxCollider>()->enabled());
  w.down(w.screenOf(t), 1);
  w.frame();
  EXPECT_TRUE(t.activeSelf()) << "the second finger squishes through the topping";
  EXPECT_EQ(w.activeChildren(playtest::kFloating), 0u);
  w.up(1);
  w.release();
  EXPECT_TRUE(t.getComponent<eng::BoxCollider>()->enabled()) << "tappable again after the release";
}

TEST(MeshDeformerInput, TappingARewardToppingPlaysTheVideoAndBurstsTheAmountWhenEarned) {
  InputWorld w;
  w.loadX2();
  const int gems = w.gems();
  w.seedLucky(true);
  eng::GameObject& t = w.dropTopping(w.aside(), false).gameObject();
  ASSERT_TRUE(t.getComponent<game::ObjectTopping>()->isReward());
  ASSERT_TRUE(w.gameMng().m_isGemVideoShow);
  ASSERT_EQ(w.input().m_Number_Coin_Reward, 1);
  auto ad = w.sdk().latest(w.adUnits().rewardX2);
  const int shows = ad->showCount();

  w.press(w.screenOf(t), 1);
  w.release();
  EXPECT_FALSE(t.activeSelf());
  EXPECT_FALSE(w.gameMng().m_isGemVideoShow);
  EXPECT_EQ(w.input().m_Number_Coin_Reward, 0);
  EXPECT_EQ(ad->showCount(), shows + 1) << "the X2 video plays";
  EXPECT_EQ(w.activeChildren(playtest::kFloating), 0u) << "no plain coin flies";
  EXPECT_FALSE(w.effect().isPlay) << "nothing before the reward is earned";

  w.gameMng().m_Number_Video_Gem = 4;  // read when the reward is earned
  w.watchAd(w.adUnits().rewardX2);
  EXPECT_TRUE(w.effect().isPlay) << "the reward burst";
  EXPECT_EQ(w.effect().numberGemAdd, 4);
  ASSERT_GE(w.framesUntil([&] { return w.effect().m_CanPlayEffect; }), 0);
  EXPECT_EQ(w.gems(), gems + 4);
  EXPECT_EQ(w.text(playtest::kGemCounter), std::to_string(gems + 4));
}

// The creator opened from the DIY list's create cell, a slime type chosen: the touch input now
// squishes the creator's model.
TEST(MeshDeformerInput, CreatorModeSquishesWithoutDropsAndNotWhileTheHandIsAway) {
  playtest::PlayWorld w;
  w.startHome();
  w.tap(test_support::kTabs + "Tab_DIY");
  w.frames(30);
  w.tap(test_support::kPanels + "DIY/Scroll View/Viewport/Content/Row_0/Item_Diy_0/Create");
  w.frames(30);
  ASSERT_TRUE(w.gameMng().m_Is_Create);
  auto& canvas = *w.ui().m_Obj_CreateSlimeMenu->getComponent<game::CreateSlimeCanvas>();
  canvas.m_Trans_Content_Slime_Type->child(0)->getComponent<eng::Button>()->onClick.invoke();
  w.frame();
  auto& stage = *w.gameMng().m_CreateSlime_Obj->getComponent<game::CreateSlime>();
  eng::GameObject& model = *stage.m_Obj_Slime;
  auto& marker = *model.getComponent<game::SlimeCreate>();
  auto& deformer = *model.getComponent<game::MeshDeformer>();
  const eng::Vec2 onModel = w.screenOf(model.transform().position());
  const float timer = w.input().m_TimeCount;

  // The creator has taken the hand away: the finger does not squish.
  stage.m_HandCanInput = false;
  w.press(onModel, 10);
  EXPECT_EQ(dented(deformer), 0.0f);
  EXPECT_FALSE(w.input().m_isOn);
  EXPECT_FALSE(marker.m_isClick);
  w.release();
  EXPECT_TRUE(stage.m_HandCanInput) << "a release gives the hand back";

  // A push segment's hold: squished, no drops, and the segment's end takes the hand away.
  w.down(onModel);
  w.frames(30);
  EXPECT_GT(dented(deformer), 0.01f);
  EXPECT_TRUE(w.input().m_isOn);
  EXPECT_TRUE(marker.m_isClick) << "the creator sees its model held";
  EXPECT_FALSE(w.input().isDrag) << "only the play slime starts a drag";
  w.frames(100);
  EXPECT_EQ(w.input().m_TimeCount, timer);
  EXPECT_TRUE(w.toppings().empty());
  EXPECT_FALSE(stage.m_HandCanInput) << "the finger must be lifted before the next segment";
  w.release();
  EXPECT_TRUE(stage.m_HandCanInput);
  EXPECT_FALSE(marker.m_isClick);
}

}  // namespace
