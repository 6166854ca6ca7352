// Floating coins on the play screen the gallery opens: a tapped topping's coin starts where the
// topping was on screen, flies to its counter and is credited (and stored) only when it lands;
// pictures are reused. Before the play screen has handed over its counters nothing flies.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "tests/play/play_fixture.h"

namespace {

using playtest::kFloating;
using playtest::worldPos;

struct FloatingWorld : playtest::PlayWorld {
  explicit FloatingWorld(int coins = 0) {
    store.setInt("Key_Coin", coins);
    openPlay();
  }
  eng::GameObject& holder() { return at(kFloating); }
  size_t activePictures() { return activeChildren(kFloating); }
  // The picture the next flight takes (the first hidden one), made by a flight when none is.
  eng::GameObject& fly(eng::Vec3 from, bool isGold) {
    size_t pick = 0;
    while (pick < holder().childCount() && holder().child(pick)->activeSelf()) ++pick;
    floating().Func_Move(1, from, isGold);
    return *holder().child(pick);
  }
};

TEST(CoinFloatingTest, TheFlightStartsAtTheScreenPointOnTheReferenceCanvas) {
  FloatingWorld w;  // the headless screen is 1080 x 2220
  game::CoinFloating& f = w.floating();
  EXPECT_EQ(f.m_Screen_Width, 1080);
  EXPECT_EQ(f.m_Screen_Height, 2220);
  EXPECT_EQ(f._pos_Gold.get(), &w.at(playtest::kCoinCounter));
  EXPECT_EQ(f._pos_Gem.get(), &w.at(playtest::kGemCounter));
  // The flight takes its first step at once; a very long smoothing time keeps that step tiny
  // so the start position shows.
  f.timeChange = 1e6f;
  eng::GameObject& picture = w.fly({540, 1110, 0}, true);
  EXPECT_TRUE(picture.activeSelf());
  eng::Vec2 a = picture.transform().rect->anchoredPosition;
  EXPECT_NEAR(a.x, 540 * f.m_Screen_Default_Width / 1080, 0.01);
  EXPECT_NEAR(a.y, 1110 * f.m_Screen_Default_Height / 2220, 0.01);
  auto& image = *picture.getComponent<eng::Image>();
  EXPECT_EQ(image.sprite, f.m_Sprite_Gold);
  EXPECT_FLOAT_EQ(picture.transform().rect->size.x, f.m_Sprite_Gold->pixelRect().w)
      << "the picture at its native size";
}

TEST(CoinFloatingTest, CreditsOneOnArrivalAtItsOwnCounter) {
  FloatingWorld w(40);
  for (bool isGold : {true, false}) {
    SCOPED_TRACE(isGold ? "coin" : "gem");
    int coins = w.coins(), gems = w.gems();
    eng::GameObject& picture = w.fly({540, 600, 0}, isGold);
    eng::GameObject& counter = w.at(isGold ? playtest::kCoinCounter : playtest::kGemCounter);
    w.frames(5);
    EXPECT_EQ(w.coins(), coins) << "nothing credited while it flies";
    EXPECT_EQ(w.gems(), gems);
    int frames = w.framesUntil([&] { return !picture.activeSelf(); });
    ASSERT_GE(frames, 0) << "the flight lands";
    EXPECT_LT(frames, 120) << "and within two seconds";
    EXPECT_LT(eng::distance(worldPos(picture), worldPos(counter)), 1e-3f) << "exactly on its counter";
    EXPECT_EQ(w.coins(), coins + (isGold ? 1 : 0));
    EXPECT_EQ(w.gems(), gems + (isGold ? 0 : 1));
    EXPECT_EQ(w.store.getInt(isGold ? "Key_Coin" : "Key_Gem", -1), isGold ? coins + 1 : gems + 1);
    EXPECT_EQ(w.text(isGold ? playtest::kCoinCounter : playtest::kGemCounter),
              std::to_string(isGold ? coins + 1 : gems + 1));
    w.frames(60);
    EXPECT_EQ(w.coins() + w.gems(), coins + gems + 1) << "credited exactly once";
  }
}

TEST(CoinFloatingTest, QuickTapsMakeSeparateFlightsAndReuseLandedPictures) {
  FloatingWorld w;
  ASSERT_EQ(w.holder().childCount(), 0u);
  int coins = w.coins();
  for (int i = 0; i < 3; ++i) {
    w.floating().Func_Move(1, {300.0f + 200 * float(i), 500, 0}, true);
    w.frames(2);
  }
  EXPECT_EQ(w.holder().childCount(), 3u);
  EXPECT_EQ(w.activePictures(), 3u);
  ASSERT_GE(w.framesUntil([&] { return w.activePictures() == 0; }), 0);
  EXPECT_EQ(w.coins(), coins + 3);
  EXPECT_EQ(w.store.getInt("Key_Coin", -1), coins + 3);

  // All landed: the next taps take the hidden pictures first, in child order.
  w.floating().Func_Move(1, {500, 500, 0}, false);
  w.floating().Func_Move(1, {600, 500, 0}, true);
  EXPECT_EQ(w.holder().childCount(), 3u);
  EXPECT_TRUE(w.holder().child(0)->activeSelf());
  EXPECT_TRUE(w.holder().child(1)->activeSelf());
  EXPECT_FALSE(w.holder().child(2)->activeSelf());
  EXPECT_EQ(w.holder().child(0)->getComponent<eng::Image>()->sprite, w.floating().m_Sprite_Gem);
}

TEST(CoinFloatingTest, TheTrailRunsOnlyWhileThePictureFliesAndStartsWhereItStarted) {
  FloatingWorld w;
  eng::GameObject& picture = w.fly({540, 600, 0}, true);
  const eng::Vec3 start = worldPos(picture);
  const float way = eng::distance(start, worldPos(w.at(playtest::kCoinCounter)));
  auto& trail = *picture.getComponent<eng::TrailRenderer>();
  EXPECT_TRUE(trail.enabled());
  w.frames(8);
  ASSERT_GE(trail.points().size(), 3u);
  EXPECT_LT(eng::distance(trail.points().back().position, worldPos(picture)), 1e-3f)
      << "the head is the picture";
  // The tail is where the flight began, not where the picture was before.
  EXPECT_LT(eng::distance(trail.points().front().position, start), 0.2f * way);
  ASSERT_GE(w.framesUntil([&] { return !picture.activeSelf(); }), 0);
  EXPECT_FALSE(trail.enabled()) << "off once landed";

  // The next flight from elsewhere leaves no streak from the counter it landed on.
  eng::GameObject& again = w.fly({100, 300, 0}, false);
  ASSERT_EQ(&again, &picture);
  const eng::Vec3 restart = worldPos(picture);
  w.frames(1);
  EXPECT_LT(eng::distance(trail.points().front().position, restart), 0.2f * way);
}

TEST(CoinFloatingTest, BeforeThePlayScreenHandsOverItsCountersNothingFlies) {
  playtest::PlayWorld w;
  w.startHome();
  ASSERT_FALSE(w.floating().m_Contain_Floating) << "the play screen has not been opened";
  int coins = w.coins();
  w.floating().Func_Move(1, {10, 10, 0}, true);  // logged, nothing made
  w.frames(120);
  EXPECT_EQ(w.coins(), coins);
}

}  // namespace
