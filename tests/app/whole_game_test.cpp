// The assembled game, from a fresh start, as a player meets it: reward toppings with the local
// ad provider filling, one world's game beside another's in one process, and the same seed and
// script giving the same game byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "app/tree_format.h"
#include "core/game_data_mng.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/text3d.h"
#include "platform/store/key_value_store.h"
#include "play/object_topping.h"
#include "shell/game_mng.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

using game_app::GameApp;

// One headless game on a data folder of its own.
struct Game {
  explicit Game(uint64_t seed = 1, eng::AdFillMode ads = eng::AdFillMode::Fill) {
    game_app::Options o = test_support::headlessGame(data.path());
    o.seed = seed;
    o.ads = ads;
    app = std::make_unique<GameApp>(o, out, err);
    EXPECT_TRUE(app->start()) << err.str();
  }
  eng::World& world() { return app->world(); }
  // Runs script lines; "" when they all passed, else the failure.
  std::string play(const std::string& lines) {
    auto parsed = game_app::parseScript(lines);
    if (parsed.error) return "parse: " + parsed.error->message;
    game_app::ScriptRunner runner(*app, out);
    auto failure = runner.run(parsed.commands);
    return failure ? "line " + std::to_string(failure->line) + ": " + failure->message : "";
  }
  int stored(const char* key) { return world().services().require<eng::KeyValueStore>().getInt(key, 0); }
  std::string tree() {
    std::ostringstream t;
    game_app::writeTree(world(), t);
    return t.str();
  }
  std::string store() {
    return eng::formatStoreJson(world().services().require<eng::KeyValueStore>().entries());
  }

  test_support::TempFolder data;
  std::ostringstream out, err;
  std::unique_ptr<GameApp> app;
};

// From the splash to the first free slime of the gallery, on the play screen.
constexpr const char* kToPlayScreen =
    "wait 4.4\n"
    "tap \"UI/Main_Canvas/Content_Layout/Gallery/Scroll View/Viewport/Content/Row_1/Bubblegum\"\n"
    "frames 2\n"
    "expect-active Canvas_All/Play_Canvas true\n";

std::vector<game::ObjectTopping*> rewardToppings(eng::World& world) {
  std::vector<game::ObjectTopping*> out;
  for (game::ObjectTopping* t : world.findObjectsOfType<game::ObjectTopping>())
    if (t->isReward()) out.push_back(t);
  return out;
}

TEST(WholeGame, RewardToppingsShowTheirBadgeAndTheVideoPaysTheBadgesAmount) {
  eng::log::setQuiet(true);
  Game game(1, eng::AdFillMode::Fill);
  ASSERT_EQ(game.play(kToPlayScreen), "");
  // Squish until toppings fall; the X2 video is loaded by then, so some come as rewards.
  ASSERT_EQ(game.play("hold-at 540 1110 6\nwait 0.5\n"), "");
  std::vector<game::ObjectTopping*> rewards = rewardToppings(game.world());
  ASSERT_FALSE(rewards.empty()) << "no reward topping after six seconds of squishing with the video loaded";

  game::ObjectTopping& reward = *rewards.front();
  eng::GameObject& badge = *reward.gameObject().child(0);
  ASSERT_TRUE(badge.activeInHierarchy()) << "a reward topping shows its badge";
  const std::string label = badge.getComponentInChildren<eng::Text3D>(true)->text;
  ASSERT_EQ(label.substr(0, 1), "x") << label;
  const int amount = std::stoi(label.substr(1));
  game::GameMng& g = *game::GameMng::Instance(game.world());
  EXPECT_EQ(amount, reward.isGold() ? g.m_Number_Video_Gold : g.m_Number_Video_Gem);
  const char* key = reward.isGold() ? "Key_Coin" : "Key_Gem";
  const int before = game.stored(key);

  // A tap on it opens the video stand-in; watched to the end, the burst pays the badge.
  const eng::Vec3 screen = g.m_mainCamera->worldToScreenPoint(reward.transform().position());
  game.world().input().queuePointerDown(0, {screen.x, screen.y});
  game.app->step();
  game.world().input().queuePointerUp(0);
  game.app->step();
  auto& provider = game.world().services().require<eng::LocalAdProvider>();
  EXPECT_TRUE(provider.screenState().showing) << "the X2 video plays";
  EXPECT_FALSE(reward.gameObject().activeSelf()) << "the tapped topping is collected";
  ASSERT_EQ(game.play("wait 8\n"), "");
  EXPECT_FALSE(provider.screenState().showing) << "the video closed after its countdown";
  EXPECT_EQ(game.stored(key), before + amount) << "the reward burst credits the badge's amount";
}

// A game played to the same point from the same seed: the tree and the store, as the tools
// print them.
constexpr const char* kSession =
    "hold-at 540 1110 4\n"
    "wait 0.5\n"
    "tap-all Content_3D_Gold_Gem/*\n"
    "wait 3\n"
    "tap Canvas_All/Play_Canvas/Top_Bar/BackButton\n"
    "frames 30\n"
    "tap UI/Main_Canvas/Bottom_Bar/Tab_Shop\n"
    "frames 30\n";

TEST(WholeGame, TheSameSeedAndScriptGiveTheSameGameTwiceAndBesideAnotherWorld) {
  eng::log::setQuiet(true);
  auto runOnce = [] {
    Game game(7, eng::AdFillMode::NoFill);
    EXPECT_EQ(game.play(std::string(kToPlayScreen) + kSession), "");
    return std::make_pair(game.tree(), game.store());
  };
  const auto first = runOnce();
  const auto second = runOnce();
  EXPECT_EQ(first.second, second.second) << "the store, twice in a row";
  EXPECT_TRUE(first.first == second.first) << "the tree, twice in a row";
  EXPECT_GT(first.second.size(), 20u) << first.second;

  // Two worlds in one process at once, each stepping its own game line by line in turn.
  Game a(7, eng::AdFillMode::NoFill), b(7, eng::AdFillMode::NoFill);
  auto parsed = game_app::parseScript(std::string(kToPlayScreen) + kSession);
  ASSERT_FALSE(parsed.error);
  game_app::ScriptRunner ra(*a.app, a.out), rb(*b.app, b.out);
  for (const game_app::ScriptCommand& c : parsed.commands) {
    ASSERT_FALSE(ra.run({c})) << "line " << c.line;
    ASSERT_FALSE(rb.run({c})) << "line " << c.line;
  }
  EXPECT_EQ(a.store(), first.second) << "a world beside another plays the same game";
  EXPECT_EQ(b.store(), first.second);
  EXPECT_TRUE(a.tree() == first.first);
  EXPECT_TRUE(b.tree() == first.first);
}

TEST(WholeGame, TwoWorldsInOneProcessEachRunTheirOwnGame) {
  eng::log::setQuiet(true);
  Game earner(3, eng::AdFillMode::NoFill), idler(3, eng::AdFillMode::NoFill);
  ASSERT_EQ(earner.play(kToPlayScreen), "");
  ASSERT_EQ(idler.play("wait 4.4\ntap UI/Main_Canvas/Bottom_Bar/Tab_DIY\nframes 30\n"), "");
  // One squishes and collects while the other stays on its DIY list.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(earner.play("hold-at 540 1110 3\nwait 0.3\ntap-all Content_3D_Gold_Gem/*\nwait 2\n"), "");
    ASSERT_EQ(idler.play("frames 60\n"), "");
  }
  game::GameMng* e = game::GameMng::Instance(earner.world());
  game::GameMng* i = game::GameMng::Instance(idler.world());
  ASSERT_TRUE(e && i);
  EXPECT_NE(e, i) << "each world has its own game manager";
  EXPECT_GT(e->m_gameDataMng->m_Number_Coin + e->m_gameDataMng->m_Number_Gem, 0) << "the earner collected";
  EXPECT_EQ(i->m_gameDataMng->m_Number_Coin, 0) << "the other world's coins never reach this one";
  EXPECT_EQ(idler.stored("Key_Coin"), 0);
  EXPECT_EQ(earner.stored("Key_Coin"), e->m_gameDataMng->m_Number_Coin);
  EXPECT_TRUE(idler.world().find("Canvas_All/Play_Canvas") == nullptr) << "the idler never opened its play screen";
  EXPECT_TRUE(earner.world().find("Canvas_All/Play_Canvas")->activeInHierarchy());
}

}  // namespace
