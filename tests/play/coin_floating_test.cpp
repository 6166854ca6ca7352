// Floating coins: a tapped topping's coin starts where the topping was on screen, flies to its
// counter and is credited (and stored) only when it lands; pictures are reused.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "play/coin_floating.h"
#include "tests/play/play_fixture.h"

namespace {

using playtest::PlayWorld;
using playtest::worldPos;

// A play world with one CoinFloating, wired to the screen's two counters and to a picture template
// registered here. The tests start flights with Func_Move and watch the holder's children, which
// are the pictures.
struct FloatingWorld : PlayWorld {
  game::CoinFloating* floating = nullptr;
  eng::Ref pictureTemplate;

  FloatingWorld() {
    startWithScreen();
    world.resources().registerTemplate("Test_Floating", [](eng::World&, eng::GameObject& root) {
      eng::RectData r;
      // Both anchors at the parent's lower-left corner make anchoredPosition a plain distance from
      // that corner, which the start position check reads directly.
      r.anchorMin = r.anchorMax = {0, 0};
      r.size = {96, 96};
      root.transform().rect = r;
      root.addComponent<eng::Image>();
      // The trail starts switched off, so a test that finds it on knows that the flight did it.
      root.addComponent<eng::TrailRenderer>().setEnabled(false);
    });
    pictureTemplate = world.resources().loadTemplate("Test_Floating");
    floating = &world.createObject("CoinFloating").addComponent<game::CoinFloating>();
    // The coin texture is 64 wide and the template 96, so a picture left at the template's size
    // would be noticed.
    floating->m_Sprite_Gold = eng::Sprite::fromTexture("Coin", eng::Texture::make("Coin", 64, 64));
    floating->m_Sprite_Gem = eng::Sprite::fromTexture("Gem", eng::Texture::make("Gem", 48, 48));
    floating->timeChange = 0.2f;
    // Flights need this call first: it hands over both counters, the template and the holder that
    // the pictures go into.
    floating->Func_Init(screen.coinCounter, screen.gemCounter, pictureTemplate, 1, screen.floatingHolder);
    frame();
  }
  eng::GameObject& holder() { return *screen.floatingHolder.get(); }
  size_t activePictures() {
    size_t n = 0;
    // activeSelf() adds 1 or 0, so landed pictures, which stay in the holder but hidden, are not
    // counted.
    for (size_t i = 0; i < holder().childCount(); ++i) n += holder().child(i)->activeSelf();
    return n;
  }
};

TEST(CoinFloatingTest, StartMapsTheScreenPointToTheReferenceCanvas) {
  FloatingWorld w;  // the headless screen is 1080 x 2220
  EXPECT_EQ(w.floating->m_Screen_Width, 1080);
  EXPECT_EQ(w.floating->m_Screen_Height, 2220);
  // The flight takes its first step at once; a very long smoothing time keeps that step tiny
  // so the start position shows.
  w.floating->timeChange = 1e6f;
  // The pixel is scaled to the 1440 x 2960 reference: 540 * 1440 / 1080 = 720 and 1110 * 2960 /
  // 2220 = 1480.
  w.floating->Func_Move(1, {540, 1110, 0}, true);
  ASSERT_EQ(w.holder().childCount(), 1u);
  eng::GameObject& picture = *w.holder().child(0);
  EXPECT_TRUE(picture.activeSelf());
  eng::Vec2 a = picture.transform().rect->anchoredPosition;
  EXPECT_NEAR(a.x, 720, 0.01);
  EXPECT_NEAR(a.y, 1480, 0.01);
  EXPECT_EQ(picture.getComponent<eng::Image>()->sprite, w.floating->m_Sprite_Gold);
  EXPECT_FLOAT_EQ(picture.transform().rect->size.x, 64) << "the picture at its native size";
}

TEST(CoinFloatingTest, CreditsOneOnArrivalAtItsOwnCounter) {
  struct Case {
    bool isGold;
  };
  // Each kind gets a fresh world, so a credit from the coin flight can't hide a fault in the gem
  // flight.
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.isGold ? "coin" : "gem");
    FloatingWorld w;
    w.store.setInt("Key_Coin", 40);
    w.data().Func_Add_Coin_Or_Gem(true, 0);  // the data store holds 40 coins
    // The balances are read after the setup, so the checks below compare against real starting
    // values.
    int coins = w.data().m_Number_Coin, gems = w.data().m_Number_Gem;
    w.floating->Func_Move(1, {540, 600, 0}, c.isGold);
    // The reference stays usable after landing because a picture is hidden for reuse, not
    // destroyed.
    eng::GameObject& picture = *w.holder().child(0);
    eng::Ref counter = c.isGold ? w.screen.coinCounter : w.screen.gemCounter;
    w.frames(5);
    EXPECT_EQ(w.data().m_Number_Coin, coins) << "nothing credited while it flies";
    EXPECT_EQ(w.data().m_Number_Gem, gems);
    int frames = w.framesUntil([&] { return !picture.activeSelf(); });
    ASSERT_GE(frames, 0) << "the flight lands";
    EXPECT_LT(frames, 120) << "and within two seconds";
    EXPECT_LT(eng::distance(worldPos(picture), worldPos(counter)), 1e-3f) << "exactly on its counter";
    EXPECT_EQ(w.data().m_Number_Coin, coins + (c.isGold ? 1 : 0));
    EXPECT_EQ(w.data().m_Number_Gem, gems + (c.isGold ? 0 : 1));
    // The fallback of -1 makes a key that was never written fail the check.
    EXPECT_EQ(w.store.getInt(c.isGold ? "Key_Coin" : "Key_Gem", -1), c.isGold ? coins + 1 : gems + 1);
    w.frames(60);
    // Adding both balances also catches a second credit that went to the other counter.
    EXPECT_EQ(w.data().m_Number_Coin + w.data().m_Number_Gem, coins + gems + 1) << "credited exactly once";
  }
}

TEST(CoinFloatingTest, QuickTapsMakeSeparateFlightsAndReuseLandedPictures) {
  FloatingWorld w;
  int coins = w.data().m_Number_Coin;
  for (int i = 0; i < 3; ++i) {
    // The taps are two frames apart, far less than a flight takes, so no picture is free yet and
    // each tap needs a new one.
    w.floating->Func_Move(1, {300.0f + 200 * i, 500, 0}, true);
    w.frames(2);
  }
  EXPECT_EQ(w.holder().childCount(), 3u);
  EXPECT_EQ(w.activePictures(), 3u);
  ASSERT_GE(w.framesUntil([&] { return w.activePictures() == 0; }), 0);
  EXPECT_EQ(w.data().m_Number_Coin, coins + 3);
  EXPECT_EQ(w.store.getInt("Key_Coin", -1), coins + 3);

  // All landed: the next taps take the hidden pictures first, in child order.
  w.floating->Func_Move(1, {500, 500, 0}, false);
  w.floating->Func_Move(1, {600, 500, 0}, true);
  // Still three: the gem takes child 0, the coin child 1, and child 2 stays hidden.
  EXPECT_EQ(w.holder().childCount(), 3u);
  EXPECT_TRUE(w.holder().child(0)->activeSelf());
  EXPECT_TRUE(w.holder().child(1)->activeSelf());
  EXPECT_FALSE(w.holder().child(2)->activeSelf());
  // Child 0 carried a coin before, so the sprite has to be set on each flight, not just when the
  // picture is made.
  EXPECT_EQ(w.holder().child(0)->getComponent<eng::Image>()->sprite, w.floating->m_Sprite_Gem);
}

TEST(CoinFloatingTest, TheTrailRunsOnlyWhileThePictureFliesAndStartsWhereItStarted) {
  FloatingWorld w;
  w.floating->Func_Move(1, {540, 600, 0}, true);
  eng::GameObject& picture = *w.holder().child(0);
  auto& trail = *picture.getComponent<eng::TrailRenderer>();
  EXPECT_TRUE(trail.enabled());
  // The flight needs a few frames to leave trail points behind it.
  w.frames(8);
  ASSERT_GE(trail.points().size(), 3u);
  EXPECT_LT(eng::distance(trail.points().back().position, worldPos(picture.ref())), 1e-3f)
      << "the head is the picture";
  // The tail is where the flight began (540, 600 on screen), not where the picture was before.
  EXPECT_LT(eng::distance(trail.points().front().position, {540, 600, 0}), 200.0f);
  ASSERT_GE(w.framesUntil([&] { return !picture.activeSelf(); }), 0);
  EXPECT_FALSE(trail.enabled()) << "off once landed";

  // The next flight from elsewhere leaves no streak from the counter it landed on.
  w.floating->Func_Move(1, {100, 300, 0}, false);
  // Points kept from the last flight would put the oldest one near the gold counter, far from
  // (100, 300).
  w.frames(1);
  EXPECT_LT(eng::distance(trail.points().front().position, {100, 300, 0}), 200.0f);
}

TEST(CoinFloatingTest, BeforeItsScreenIsHandedOverNothingFlies) {
  PlayWorld w;
  w.startWithScreen();
  // Func_Init is left out on purpose, so the component has no counters, template or holder.
  auto& floating = w.world.createObject("CoinFloating").addComponent<game::CoinFloating>();
  w.frame();
  int coins = w.data().m_Number_Coin;
  floating.Func_Move(1, {10, 10, 0}, true);  // logged, nothing made
  // This is as long as a real flight may take, so a late credit would show too.
  w.frames(120);
  EXPECT_EQ(w.data().m_Number_Coin, coins);
}

}  // namespace
