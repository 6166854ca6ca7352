// The reward fly-in of the play screen the gallery opens: ten icons burst out in a ring, fly
// into the counter, each raising its label by a tenth of the reward; the balance is raised once,
// when the last icon lands. A new burst settles a running one first, and nothing is lost on the
// way, not even when the player leaves the screen mid-burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/play/play_fixture.h"

namespace {

using playtest::worldPos;

struct EffectWorld : playtest::PlayWorld {
  std::shared_ptr<eng::Sprite> coin, gem;
  std::vector<int> coinEvents, gemEvents;

  explicit EffectWorld(int coins = 100, int gems = 20) {
    store.setInt("Key_Coin", coins);
    store.setInt("Key_Gem", gems);
    openPlay();
    coin = input().m_Sprite_Gold;
    gem = input().m_Sprite_Gem;
    // Subscribed after the data store, so each sees the stored total.
    gameMng().m_gameEvent->Event_CoinChange += [this](int n) { coinEvents.push_back(n); };
    gameMng().m_gameEvent->Event_GemChange += [this](int n) { gemEvents.push_back(n); };
  }
  eng::GameObject& root() { return effect().gameObject(); }
  size_t activeIcons() {
    size_t n = 0;
    for (const eng::Ref& r : effect().m_trans_Icon) n += r.get()->activeSelf();
    return n;
  }
  double label(bool gold) { return std::stod(text(gold ? playtest::kCoinCounter : playtest::kGemCounter)); }
  eng::GameObject& counter(bool gold) { return at(gold ? playtest::kCoinCounter : playtest::kGemCounter); }
};

TEST(EffectCoinAndGemTest, FirstRunMakesTenIconsAndFindsTheLabels) {
  EffectWorld w;
  game::Effect_CoinAndGem& e = w.effect();
  EXPECT_EQ(&w.root(), &w.at(playtest::kPlay + "/Effect_CoinAndGem"));
  ASSERT_EQ(e.m_trans_Icon.size(), 10u);
  EXPECT_EQ(e.m_trans_Icon[0].get(), w.root().child(0)) << "the template is the first icon";
  EXPECT_EQ(w.root().childCount(), 10u);
  EXPECT_EQ(w.activeIcons(), 0u);
  EXPECT_EQ(e.m_Text_Coin.get(), w.play().m_Coin_Text.get());
  EXPECT_EQ(e.m_Text_Gem.get(), w.play().m_Gem_Text.get());
  EXPECT_TRUE(e.m_CanPlayEffect);
}

TEST(EffectCoinAndGemTest, IconsSpreadOnePerSliceClockwiseFromUp) {
  EffectWorld w;
  game::Effect_CoinAndGem& e = w.effect();
  e.Func_Play(w.coin, 50, true);
  // Every icon at its ring position; the fly-in starts in the next frame.
  auto& reached = e.m_list_MoveStart;
  ASSERT_GE(w.framesUntil([&] {
    return reached.size() == 10 && std::all_of(reached.begin(), reached.end(), [](bool b) { return b; });
  }),
            0);
  eng::Vec3 centre = worldPos(w.root());
  for (size_t k = 0; k < 10; ++k) {
    eng::Vec3 d = worldPos(*e.m_trans_Icon[k]) - centre;
    float r = d.length();
    EXPECT_GE(r, 0.8f * e.m_speed - 0.02f);
    EXPECT_LE(r, 1.5f * e.m_speed + 0.02f);
    float angle = std::atan2(d.x, d.y) * 180 / 3.14159265f;  // from straight up, clockwise
    if (angle < 0) angle += 360;
    EXPECT_GE(angle, 36.0f * float(k) - 0.1f) << k;
    EXPECT_LE(angle, 36.0f * float(k + 1) + 0.1f) << k;
  }
}

TEST(EffectCoinAndGemTest, ABurstRaisesItsLabelPerIconAndCreditsOnce) {
  struct Case {
    bool gold;
    int reward;
    double step;  // the label's rise per arriving icon
  };
  const Case cases[] = {
      {true, 50, 5}, {false, 4, 0.4}, {true, 7, 0.7},  // not a multiple of the icon count
  };
  EffectWorld w(100, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reward) + (c.gold ? " coins" : " gems"));
    w.coinEvents.clear();
    w.gemEvents.clear();
    game::Effect_CoinAndGem& e = w.effect();
    int before = c.gold ? w.coins() : w.gems();
    e.Func_Play(c.gold ? w.coin : w.gem, c.reward, c.gold);
    EXPECT_EQ(c.gold ? e.numberAddEndGold : e.numberAddEndGem, before + c.reward);
    EXPECT_EQ(w.activeIcons(), 10u);
    double other = w.label(!c.gold);
    // Each frame: the label is the old balance plus one step per icon landed so far.
    size_t landedMax = 0;
    int frames = w.framesUntil([&] {
      size_t landed = e.m_list_MoveEnd.size();
      if (landed > 0 && landed < 10) {
        EXPECT_NEAR(w.label(c.gold), before + c.step * double(landed), 1e-6) << landed << " landed";
        EXPECT_EQ(c.gold ? w.coinEvents.size() : w.gemEvents.size(), 0u) << "no credit before the last";
      }
      landedMax = std::max(landedMax, landed);
      return e.m_CanPlayEffect;
    });
    ASSERT_GE(frames, 0);
    EXPECT_LT(frames, 180) << "a burst is over in a few seconds";
    EXPECT_EQ(landedMax, 10u);
    EXPECT_EQ(w.label(c.gold), before + c.reward) << "the last icon completes the reward";
    EXPECT_EQ(c.gold ? w.coinEvents : w.gemEvents, std::vector<int>{before + c.reward}) << "one event";
    EXPECT_TRUE((c.gold ? w.gemEvents : w.coinEvents).empty());
    EXPECT_EQ(w.label(!c.gold), other) << "the other label is untouched";
    EXPECT_EQ(w.store.getInt(c.gold ? "Key_Coin" : "Key_Gem", -1), before + c.reward);
    for (const eng::Ref& icon : e.m_trans_Icon) {
      EXPECT_FALSE(icon.get()->activeSelf());
      EXPECT_LT(eng::distance(worldPos(*icon), worldPos(w.counter(c.gold))), 1e-3f)
          << "landed on its own counter";
    }
    EXPECT_FALSE(e.isPlay);
  }
}

TEST(EffectCoinAndGemTest, ASecondBurstSettlesTheFirstAtOnce) {
  EffectWorld w(100, 20);
  game::Effect_CoinAndGem& e = w.effect();
  e.Func_Play(w.coin, 50, true);
  ASSERT_GE(w.framesUntil([&] { return !e.isStart; }), 0);
  w.frames(3);  // into the fly-in
  ASSERT_FALSE(e.m_CanPlayEffect);
  ASSERT_TRUE(w.coinEvents.empty());
  w.data().Func_Add_Coin_Or_Gem(true, 1);  // a floating coin lands meanwhile
  w.coinEvents.clear();

  e.Func_Play(w.gem, 3, false);
  EXPECT_EQ(w.coinEvents, std::vector<int>{151})
      << "the first reward credited at once, the floating coin kept";
  EXPECT_EQ(w.store.getInt("Key_Coin", -1), 151);
  eng::Vec3 centre = worldPos(w.root());
  for (const eng::Ref& icon : e.m_trans_Icon) {
    EXPECT_TRUE(icon.get()->activeSelf());
    EXPECT_LT(eng::distance(worldPos(*icon), centre), 1.5f * e.m_speed)
        << "the new burst starts from the effect";
  }
  ASSERT_GE(w.framesUntil([&] { return e.m_CanPlayEffect; }), 0);
  EXPECT_EQ(w.coinEvents, std::vector<int>{151}) << "not credited twice";
  EXPECT_EQ(w.gemEvents, std::vector<int>{23});
  EXPECT_EQ(w.coins(), 151);
  EXPECT_EQ(w.gems(), 23);
}

TEST(EffectCoinAndGemTest, LeavingThePlayScreenMidBurstStillCredits) {
  EffectWorld w(100, 20);
  w.effect().Func_Play(w.coin, 8, true);
  w.frames(5);
  w.tap(playtest::kTopBar + "/BackButton");
  ASSERT_FALSE(w.active(playtest::kPlay));
  EXPECT_EQ(w.coinEvents, std::vector<int>{108});
  EXPECT_TRUE(w.effect().m_CanPlayEffect);
  w.tap(playtest::kFreeSlime);
  w.frames(120);
  ASSERT_TRUE(w.active(playtest::kPlay));
  EXPECT_EQ(w.coinEvents, std::vector<int>{108});
  EXPECT_EQ(w.coins(), 108);
}

}  // namespace
