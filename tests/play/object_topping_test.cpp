// Toppings from the real template on the real round slime: pinned to the slime vertex nearest
// the (clamped) drop point, riding along with it, and the reward-topping rules (X2 ad loaded on
// the scripted SDK, at most one per kind, none while two are out, the badge amounts).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/render/text3d.h"
#include "play/object_topping.h"
#include "tests/play/play_fixture.h"

namespace {

using game::ObjectTopping;

struct ToppingWorld : playtest::PlayWorld {
  ToppingWorld() { openPlay(); }

  // The round slime blown up to a radius of about 3 around the world origin: wider than the
  // clamp box, so clamping matters.
  void widenSlime() {
    eng::GameObject& s = sphere().gameObject();
    float radius = 0;
    auto rest = sphere().originalVertices();
    for (size_t i = 0; i < rest.size(); ++i) radius = std::max(radius, rest[i].length());
    const float scale = 3.0f / radius;
    s.transform().localScale = {scale, scale, scale};
    s.transform().setPosition({0, 0, 0});
  }
  ObjectTopping& drop(eng::Vec3 at, bool isGold) { return dropTopping(at, isGold); }
  eng::GameObject& badge(ObjectTopping& t) { return *t.gameObject().child(0); }
  std::string badgeText(ObjectTopping& t) { return badge(t).child(1)->getComponent<eng::Text3D>()->text; }
  std::shared_ptr<eng::Sprite> badgeBackground(ObjectTopping& t) {
    return badge(t).child(0)->getComponent<eng::SpriteRenderer>()->sprite;
  }
  size_t nearest(eng::Vec3 worldPoint) {
    eng::Vec3 local = sphere().transform().inverseTransformPoint(worldPoint);
    auto v = sphere().displacedVertices();
    size_t best = 0;
    for (size_t i = 1; i < v.size(); ++i)
      if (eng::distance(v[i], local) < eng::distance(v[best], local)) best = i;
    return best;
  }
  eng::Vec3 pinnedAt(ObjectTopping& t) {
    eng::Vec3 vertex =
        sphere().transform().transformPoint(sphere().displacedVertices()[size_t(t.number_Vertive)]);
    return vertex - eng::Vec3{0, 0, ObjectTopping::kLift};
  }
};

TEST(ObjectToppingTest, PinsToTheVertexNearestTheClampedDropPoint) {
  ToppingWorld w;
  w.widenSlime();
  struct Case {
    eng::Vec3 drop, clamped;
  };
  const Case cases[] = {
      {{0.5f, 1.0f, -3}, {0.5f, 1.0f, -3}},        // inside the box
      {{3, -4, -1}, {2, -2.5f, -1}},               // outside on both axes
      {{-2.8f, 0.3f, -2}, {-2, 0.3f, -2}},         // outside on x
      {{0.2f, 2.9f, -2.5f}, {0.2f, 2.5f, -2.5f}},  // outside on y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drop.x << "," << c.drop.y);
    ObjectTopping& t = w.drop(c.drop, true);
    EXPECT_EQ(t.number_Vertive, int(w.nearest(c.clamped)));
    EXPECT_TRUE(t.gameObject().activeSelf()) << "shown by the drop";
    EXPECT_LT(eng::distance(t.transform().position(), w.pinnedAt(t)), 1e-4f);
    EXPECT_EQ(t.spriteRenderer.get()->sprite, t.sprite_Gold);
  }
  EXPECT_NE(w.nearest({3, -4, -1}), w.nearest({2, -2.5f, -1}))
      << "the slime is wide enough for the clamp to matter";
}

TEST(ObjectToppingTest, RidesOnItsVertexAndTiltsAPlainTopping) {
  ToppingWorld w;
  ObjectTopping& t = w.drop(w.sphere().transform().position() + eng::Vec3{0, 0, -2}, false);
  EXPECT_EQ(t.spriteRenderer.get()->sprite, t.sprite_Gem);
  EXPECT_FALSE(t.isReward());
  EXPECT_FALSE(w.badge(t).activeSelf());
  eng::Vec3 tilt = t.transform().localEulerAngles();
  auto wrapped = [](float a) { return a > 180 ? a - 360 : a; };
  EXPECT_LE(std::abs(wrapped(tilt.x)), 6.01f);
  EXPECT_LE(std::abs(wrapped(tilt.y)), 6.01f);
  EXPECT_NEAR(wrapped(tilt.z), 0, 0.01f);

  w.sphere().transform().localPosition += eng::Vec3{0.7f, -0.2f, 0};  // the slime moves; so does its topping
  w.frame();
  EXPECT_LT(eng::distance(t.transform().position(), w.pinnedAt(t)), 1e-4f);
}

TEST(ObjectToppingTest, RewardRules) {
  ToppingWorld w;
  game::GameMng& g = w.gameMng();
  const eng::Vec3 front = w.sphere().transform().position() + eng::Vec3{0, 0, -2};
  // Without a loaded ad, or with an unlucky draw, toppings are plain and nothing is counted.
  w.seedLucky(true);
  EXPECT_FALSE(w.drop(front, true).isReward()) << "no X2 ad loaded";
  w.loadX2();
  w.seedLucky(false);
  EXPECT_FALSE(w.drop(front, true).isReward()) << "an unlucky draw";
  EXPECT_FALSE(g.m_isGoldVideoShow);
  EXPECT_EQ(w.input().m_Number_Coin_Reward, 0);

  // A gold drop of three with an ad loaded and nothing out: the first is the reward topping.
  w.seedLucky(true);
  ObjectTopping& a = w.drop(front, true);
  ObjectTopping& b = w.drop(front + eng::Vec3{0.3f, 0, 0}, true);
  ObjectTopping& c = w.drop(front - eng::Vec3{0.3f, 0, 0}, true);
  EXPECT_TRUE(a.isReward());
  EXPECT_FALSE(b.isReward());
  EXPECT_FALSE(c.isReward());
  EXPECT_TRUE(g.m_isGoldVideoShow);
  EXPECT_FALSE(g.m_isGemVideoShow);
  EXPECT_EQ(w.input().m_Number_Coin_Reward, 1);
  EXPECT_TRUE(w.badge(a).activeSelf());
  EXPECT_FALSE(w.badge(b).activeSelf());
  EXPECT_EQ(w.badgeText(a), "x" + std::to_string(g.m_Number_Video_Gold));
  EXPECT_EQ(w.badgeBackground(a), a.m_Sprite_BG_Gold);
  EXPECT_EQ(a.transform().localEulerAngles(), (eng::Vec3{0, 0, 0})) << "a reward topping sits straight";

  // A gem can still be a reward topping: one of each kind may be out.
  w.seedLucky(true);
  ObjectTopping& gem = w.drop(front + eng::Vec3{0, 0.5f, 0}, false);
  EXPECT_TRUE(gem.isReward());
  EXPECT_EQ(w.badgeBackground(gem), gem.m_Sprite_BG_Gem);
  EXPECT_EQ(w.input().m_Number_Coin_Reward, 2);

  // Two out: every new topping is plain, whatever the draw.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(w.drop(front, i % 2 == 0).isReward()) << i;
  EXPECT_EQ(w.input().m_Number_Coin_Reward, 2);

  // The gold one tapped (the touch input clears its flag and count): a gem drop stays plain
  // (a gem reward is still out), a gold drop may be a reward again.
  g.m_isGoldVideoShow = false;
  w.input().m_Number_Coin_Reward = 1;
  w.seedLucky(true);
  EXPECT_FALSE(w.drop(front, false).isReward()) << "at most one gem reward";
  w.seedLucky(true);
  EXPECT_TRUE(w.drop(front, true).isReward());
}

TEST(ObjectToppingTest, BadgeAmounts) {
  ToppingWorld w;
  w.loadX2();
  game::GameMng& g = w.gameMng();
  const eng::Vec3 front = w.sphere().transform().position() + eng::Vec3{0, 0, -2};
  std::set<std::string> gold, gems;
  for (int i = 0; i < 200; ++i) {
    g.m_isGoldVideoShow = g.m_isGemVideoShow = false;
    w.input().m_Number_Coin_Reward = 0;
    bool isGold = i % 2 == 0;
    ObjectTopping& t = w.drop(front, isGold);
    if (!t.isReward()) continue;
    int amount = isGold ? g.m_Number_Video_Gold : g.m_Number_Video_Gem;
    EXPECT_EQ(w.badgeText(t), "x" + std::to_string(amount));
    (isGold ? gold : gems).insert(w.badgeText(t));
    t.gameObject().setActive(false);
  }
  EXPECT_EQ(gold, (std::set<std::string>{"x5", "x6", "x7", "x8", "x9"}));
  EXPECT_EQ(gems, (std::set<std::string>{"x3", "x4"}));
}

}  // namespace
