// Toppings: pinned to the slime vertex nearest the (clamped) drop point, riding along with it,
// and the reward-topping rules (X2 ad loaded, at most one per kind, none while two are out,
// the badge amounts).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/text3d.h"
#include "play/mesh_deformer.h"
#include "play/mesh_deformer_input.h"
#include "play/object_topping.h"
#include "play/play_seam.h"
#include "tests/play/play_fixture.h"

namespace {

struct ToppingWorld : playtest::PlayWorld {
  game::MeshDeformer* deformer = nullptr;
  game::MeshDeformerInput* input = nullptr;
  std::shared_ptr<eng::Sprite> coin = eng::Sprite::fromTexture("Coin", eng::Texture::make("Coin", 8, 8));
  std::shared_ptr<eng::Sprite> gem = eng::Sprite::fromTexture("Gem", eng::Texture::make("Gem", 8, 8));
  std::shared_ptr<eng::Sprite> bgGold =
      eng::Sprite::fromTexture("BG_Gold", eng::Texture::make("BG_Gold", 8, 8));
  std::shared_ptr<eng::Sprite> bgGem = eng::Sprite::fromTexture("BG_Gem", eng::Texture::make("BG_Gem", 8, 8));
  bool adLoaded = false;
  eng::Ref holder;

  ToppingWorld() {
    startMain();
    // A slime of radius 3 centred at the origin: wider than the clamp box, so clamping matters.
    eng::GameObject& slime = world.createObject("Slime_Sphere");
    slime.transform().localScale = {3, 3, 3};
    slime.addComponent<eng::MeshFilter>(eng::shapes::sphere(1.0f, 24, 12));
    deformer = &slime.addComponent<game::MeshDeformer>();
    eng::GameObject& cam = *world.find("Main Camera");
    input = &cam.addComponent<game::MeshDeformerInput>();
    input->setEnabled(false);  // only its reward count is used here
    gameMng().m_TypeSlime_Now = game::NowSlime::Sphere;
    gameMng()._deformerInput = eng::Handle<game::MeshDeformerInput>(input);
    game::playSeam(world).isRewardX2Loaded = [this](eng::World&) { return adLoaded; };
    holder = world.createObject("CoinGem");
    frame();
  }

  game::ObjectTopping& newTopping() {
    eng::GameObject& t = world.createObject("Topping", holder.get());
    t.tag = "CoinGem";
    auto& renderer = t.addComponent<eng::SpriteRenderer>();
    auto& topping = t.addComponent<game::ObjectTopping>();
    topping.sprite_Gold = coin;
    topping.sprite_Gem = gem;
    topping.m_Sprite_BG_Gold = bgGold;
    topping.m_Sprite_BG_Gem = bgGem;
    topping.spriteRenderer = eng::Handle<eng::SpriteRenderer>(&renderer);
    eng::GameObject& badge = world.createObject("Badge", &t);
    world.createObject("Badge_BG", &badge).addComponent<eng::SpriteRenderer>();
    world.createObject("Badge_Text", &badge).addComponent<eng::Text3D>();
    t.setActive(false);
    return topping;
  }
  game::ObjectTopping& drop(eng::Vec3 at, bool isGold) {
    game::ObjectTopping& t = newTopping();
    t.Func_Init(*deformer, at, isGold);
    return t;
  }
  eng::GameObject& badge(game::ObjectTopping& t) { return *t.gameObject().child(0); }
  std::string badgeText(game::ObjectTopping& t) {
    return badge(t).child(1)->getComponent<eng::Text3D>()->text;
  }
  // Whether the reward draw of the next drop is lucky: the same draws as Func_Init (two tilt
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
  size_t nearest(eng::Vec3 worldPoint) {
    eng::Vec3 local = deformer->transform().inverseTransformPoint(worldPoint);
    auto v = deformer->displacedVertices();
    size_t best = 0;
    for (size_t i = 1; i < v.size(); ++i)
      if (eng::distance(v[i], local) < eng::distance(v[best], local)) best = i;
    return best;
  }
};

TEST(ObjectToppingTest, PinsToTheVertexNearestTheClampedDropPoint) {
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
    ToppingWorld w;
    game::ObjectTopping& t = w.drop(c.drop, true);
    EXPECT_EQ(t.number_Vertive, int(w.nearest(c.clamped)));
    EXPECT_TRUE(t.gameObject().activeSelf()) << "shown by the drop";
    eng::Vec3 vertex =
        w.deformer->transform().transformPoint(w.deformer->displacedVertices()[size_t(t.number_Vertive)]);
    EXPECT_LT(eng::distance(t.transform().position(), vertex - eng::Vec3{0, 0, game::ObjectTopping::kLift}),
              1e-4f);
    EXPECT_EQ(t.spriteRenderer.get()->sprite, w.coin);
  }
  ToppingWorld w;
  EXPECT_NE(w.nearest({3, -4, -1}), w.nearest({2, -2.5f, -1}))
      << "the slime is wide enough for the clamp to matter";
}

TEST(ObjectToppingTest, RidesOnItsVertexAndTiltsAPlainTopping) {
  ToppingWorld w;
  game::ObjectTopping& t = w.drop({0, 0, -3}, false);
  EXPECT_EQ(t.spriteRenderer.get()->sprite, w.gem);
  EXPECT_FALSE(t.isReward());
  EXPECT_FALSE(w.badge(t).activeSelf());
  eng::Vec3 tilt = t.transform().localEulerAngles();
  auto wrapped = [](float a) { return a > 180 ? a - 360 : a; };
  EXPECT_LE(std::abs(wrapped(tilt.x)), 6.01f);
  EXPECT_LE(std::abs(wrapped(tilt.y)), 6.01f);
  EXPECT_NEAR(wrapped(tilt.z), 0, 0.01f);

  w.deformer->transform().localPosition = {0.7f, -0.2f, 0};  // the slime moves; so does its topping
  w.frame();
  eng::Vec3 vertex =
      w.deformer->transform().transformPoint(w.deformer->displacedVertices()[size_t(t.number_Vertive)]);
  EXPECT_LT(eng::distance(t.transform().position(), vertex - eng::Vec3{0, 0, game::ObjectTopping::kLift}),
            1e-4f);
}

TEST(ObjectToppingTest, RewardRules) {
  // A gold drop of three with an ad loaded and nothing out: the first is the reward topping.
  {
    ToppingWorld w;
    w.adLoaded = true;
    w.seedLucky(true);
    game::ObjectTopping& a = w.drop({0, 0, -3}, true);
    game::ObjectTopping& b = w.drop({0.3f, 0, -3}, true);
    game::ObjectTopping& c = w.drop({-0.3f, 0, -3}, true);
    EXPECT_TRUE(a.isReward());
    EXPECT_FALSE(b.isReward());
    EXPECT_FALSE(c.isReward());
    EXPECT_TRUE(w.gameMng().m_isGoldVideoShow);
    EXPECT_FALSE(w.gameMng().m_isGemVideoShow);
    EXPECT_EQ(w.input->m_Number_Coin_Reward, 1);
    EXPECT_TRUE(w.badge(a).activeSelf());
    EXPECT_FALSE(w.badge(b).activeSelf());
    EXPECT_EQ(w.badgeText(a), "x" + std::to_string(w.gameMng().m_Number_Video_Gold));
    EXPECT_EQ(w.badge(a).child(0)->getComponent<eng::SpriteRenderer>()->sprite, w.bgGold);
    EXPECT_EQ(a.transform().localEulerAngles(), (eng::Vec3{0, 0, 0})) << "a reward topping sits straight";

    // A gem can still be a reward topping: one of each kind may be out.
    w.seedLucky(true);
    game::ObjectTopping& g = w.drop({0, 0.5f, -3}, false);
    EXPECT_TRUE(g.isReward());
    EXPECT_EQ(w.badge(g).child(0)->getComponent<eng::SpriteRenderer>()->sprite, w.bgGem);
    EXPECT_EQ(w.input->m_Number_Coin_Reward, 2);

    // Two out: every new topping is plain, whatever the draw.
    for (int i = 0; i < 30; ++i) {
      game::ObjectTopping& t = w.drop({0, 0, -3}, i % 2 == 0);
      EXPECT_FALSE(t.isReward()) << i;
    }
    EXPECT_EQ(w.input->m_Number_Coin_Reward, 2);

    // The gold one tapped (the touch input clears its flag and count): a gem drop stays plain
    // (a gem reward is still out), a gold drop may be a reward again.
    w.gameMng().m_isGoldVideoShow = false;
    w.input->m_Number_Coin_Reward = 1;
    w.seedLucky(true);
    EXPECT_FALSE(w.drop({0, 0, -3}, false).isReward()) << "at most one gem reward";
    w.seedLucky(true);
    EXPECT_TRUE(w.drop({0, 0, -3}, true).isReward());
  }
  // Without a loaded ad, or with an unlucky draw, toppings are plain and nothing is counted.
  for (bool adLoaded : {false, true}) {
    ToppingWorld w;
    w.adLoaded = adLoaded;
    w.seedLucky(false);
    game::ObjectTopping& t = w.drop({0, 0, -3}, true);
    EXPECT_FALSE(t.isReward());
    EXPECT_FALSE(w.gameMng().m_isGoldVideoShow);
    EXPECT_EQ(w.input->m_Number_Coin_Reward, 0);
  }
}

TEST(ObjectToppingTest, BadgeAmounts) {
  ToppingWorld w;
  w.adLoaded = true;
  std::set<std::string> gold, gems;
  for (int i = 0; i < 200; ++i) {
    w.gameMng().m_isGoldVideoShow = w.gameMng().m_isGemVideoShow = false;
    w.input->m_Number_Coin_Reward = 0;
    bool isGold = i % 2 == 0;
    game::ObjectTopping& t = w.drop({0, 0, -3}, isGold);
    if (!t.isReward()) continue;
    int amount = isGold ? w.gameMng().m_Number_Video_Gold : w.gameMng().m_Number_Video_Gem;
    EXPECT_EQ(w.badgeText(t), "x" + std::to_string(amount));
    (isGold ? gold : gems).insert(w.badgeText(t));
    t.gameObject().setActive(false);
  }
  EXPECT_EQ(gold, (std::set<std::string>{"x5", "x6", "x7", "x8", "x9"}));
  EXPECT_EQ(gems, (std::set<std::string>{"x3", "x4"}));
}

}  // namespace
