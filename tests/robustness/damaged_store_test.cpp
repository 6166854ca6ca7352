// The whole game started on a damaged save, once for each kind of damage: values of the other
// kind, rows that do not match their type word, texts that do not read as their key's form,
// values a megabyte long, numbers out of range, and a save file that is not a database. Every
// key holds the damage at once; the game starts, is played as a player would (the play
// screen, squishing, collecting the toppings, the rating popup, the achievements, the
// mini-games for their keys), saves as usual afterwards, and each value it replaced by a
// default is named in a warning. The table of every damaged value of every key read on its
// own is tests/robustness/stored_values_test.cpp.
//
// A kind with several values plays one round per value in the same game: the values are
// written and the main scene loaded again, whose start-up reads every key afresh (as after a
// mini-game). A key that another key needs to be used (the creation count for the DIY texts,
// the rating countdown for the total, the dunk ball shop's first-run mark for the balls it
// owns) holds what makes it used; its own damage has a round of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "core/game_data_mng.h"
#include "core/store_access.h"
#include "minigames/dunk_ball/game_manager.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/store/sqlite_store.h"
#include "services/ads_controller.h"
#include "shell/game_mng.h"
#include "tests/robustness/damaged_values.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace damaged;
namespace fs = std::filesystem;

// The lines that name a value of the right kind the game still could not use and replaced.
struct ReplacedValue {
  const char* key;
  const char* value;  // BadValue::what
  const char* fragment;
};

const ReplacedValue kReplaced[] = {
    {"Key_Slime_Created", "negative", "\"Key_Slime_Created\" is -5, below 0; using 0"},
    {"Key_Slime_Created", "lowest int", "below 0; using 0"},
    {"Key_Slime_Created", "highest int",
     "DIY slimes: the creation count 2147483647 is past the 0 stored slimes"},
    {"Time_Play", "negative", "\"Time_Play\" is below 0; using 0"},
    {"Time_Spin", "empty", "\"Time_Spin\" holds ''"},
    {"Time_Spin", "megabyte", "... (1048576 bytes)', which is not hour:minute:second|day:month:year"},
    {"Time_Spin", "separators only", "\"Time_Spin\" holds '%%,,;;::||&&'"},
    {"Time_Spin", "negative number", "\"Time_Spin\" holds '-1'"},
    {"Time_Spin", "huge number", "\"Time_Spin\" holds '99999999999999999999999'"},
    {"Time_Spin", "cut short", "\"Time_Spin\" holds '10:30:00|22:1'"},
    {"ball", "negative", "stored ball -5 is not one of the"},
    {"ball", "lowest int", "is not one of the"},
    {"ball", "highest int", "is not one of the"},
    {"watch3", "negative", "\"watch3\" holds -5, not a count of 0 to 5; starting over"},
    {"watch3", "lowest int", "starting over"},
    {"watch3", "highest int", "starting over"},
};

const char* replacedLine(const KeyCase& k, const BadValue& bad) {
  for (const ReplacedValue& r : kReplaced)
    if (r.key == std::string_view(k.key) && r.value == bad.what) return r.fragment;
  return nullptr;
}

bool holds(const eng::KeyValueStore& store, std::string_view key, const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value)) return store.getInt(key, *i + 1) == *i;
  if (auto* d = std::get_if<double>(&value)) return store.getReal(key, *d + 1) == *d;
  return store.getText(key, "-") == std::get<std::string>(value);
}

// One key and the damaged value it holds in a round.
struct Damaged {
  const KeyCase* key;
  BadValue bad;
};
using Round = std::vector<Damaged>;

// The damaged value named `what[kind]` for every key of a kind that has one. The keys another
// damaged key needs hold what makes that key used instead; `ownRound` gets their own damage.
void splitRound(const std::vector<std::pair<Kind, std::string>>& what, Round& round, Round& ownRound) {
  std::set<std::string> along;
  for (const KeyCase& k : kKeys)
    for (const auto& [kind, name] : what)
      if (k.kind == kind && k.alongKey) along.insert(k.alongKey);
  for (const KeyCase& k : kKeys)
    for (const auto& [kind, name] : what) {
      if (k.kind != kind) continue;
      for (const BadValue& bad : badValuesFor(k))
        if (bad.what == name) (along.count(k.key) ? ownRound : round).push_back({&k, bad});
    }
}

// Runs script lines on the app; "" or the failure.
std::string play(game_app::GameApp& app, const std::string& lines) {
  game_app::ParsedScript parsed = game_app::parseScript(lines);
  if (parsed.error)
    return "bad test script line " + std::to_string(parsed.error->line) + ": " + parsed.error->message;
  std::ostringstream out;
  game_app::ScriptRunner runner(app, out);
  if (auto e = runner.run(parsed.commands)) return "line " + std::to_string(e->line) + ": " + e->message;
  return {};
}

bool active(eng::World& world, const std::string& path) {
  eng::GameObject* o = world.find(path);
  return o && o->activeInHierarchy();
}

bool anyToppingOut(eng::World& world) {
  eng::GameObject* pool = world.find("Content_3D_Gold_Gem");
  if (!pool) return false;
  for (size_t i = 0; i < pool->childCount(); ++i)
    if (pool->child(i)->activeInHierarchy()) return true;
  return false;
}

const char* kBubblegum =
    "\"UI/Main_Canvas/Content_Layout/Gallery/Scroll View/Viewport/Content/Row_1/Bubblegum\"";

// The play screen from the gallery: a finger held on the slime, every topping that dropped
// collected, back home; the rating popup, when the return brought it, dismissed.
std::string squish(game_app::GameApp& app) {
  if (std::string e =
          play(app, std::string("tap ") + kBubblegum + "\nframes 2\nhold-at 540 1110 0.6\nframes 2\n");
      !e.empty())
    return "opening and squishing: " + e;
  if (anyToppingOut(app.world()))
    if (std::string e = play(app, "tap-all Content_3D_Gold_Gem/*\nwait 0.5\n"); !e.empty())
      return "collecting: " + e;
  if (std::string e = play(app, "tap Canvas_All/Play_Canvas/Top_Bar/BackButton\nframes 2\n"); !e.empty())
    return "going home: " + e;
  if (active(app.world(), "UI/Main_Canvas/Rate/Panel"))
    if (std::string e = play(app, "tap UI/Main_Canvas/Rate/Panel/CancelButton\nwait 0.6\n"); !e.empty())
      return "the rating popup: " + e;
  return {};
}

std::string achievements(game_app::GameApp& app) {
  std::string e = play(app,
                       "tap UI/Main_Canvas/Bottom_Bar/Tab_Achievements\nframes 2\n"
                       "wait 1\nload-scene Main\nframes 2\n");
  return e.empty() ? e : "the achievements tab: " + e;
}

std::string dunkBall(game_app::GameApp& app) {
  std::string e = play(app,
                       "tap UI/Main_Canvas/Games/DunkBallButton\nframes 1\n"
                       "tap Canvas/Shop\nframes 1\n"
                       "tap Canvas/next\nframes 1\ntap Canvas/next\nframes 1\ntap Canvas/next\nframes 1\n");
  if (!e.empty()) return "the shop: " + e;
  // Ball 3 is earned by watching; the button shows while it is not owned.
  if (active(app.world(), "Canvas/watch"))
    if (e = play(app, "tap Canvas/watch\nframes 1\n"); !e.empty()) return "watching: " + e;
  e = play(app,
           "tap Canvas/BackButton\nframes 1\ntap Canvas/Play\nframes 10\n"
           "touch-down 0 540 1400\ntouch-up 0\nframes 30\n");
  if (!e.empty()) return "the game: " + e;
  // The run ends as when the ball falls out of view; the lose menu (the credit earned, the
  // best score) follows two seconds later.
  auto* gm = app.world().findObjectOfType<game::DunkBall::gameManager>();
  if (!gm) return "the dunk ball game has no game manager";
  gm->loseMenus();
  e = play(app, "wait 2.2\nexpect-active Canvas/loseMenu true\n");
  return e.empty() ? e : "losing: " + e;
}

std::string colorMatch(game_app::GameApp& app) {
  std::string e = play(app,
                       "tap UI/Main_Canvas/Games/ColorMatchButton\nframes 1\ntap-at 540 400\nwait 0.6\n"
                       "tap-at 540 1800\nframes 20\ntap-at 200 1800\nframes 10\n");
  return e.empty() ? e : "colour match: " + e;
}

std::string twoSlideJump(game_app::GameApp& app) {
  std::string e = play(
      app, "tap UI/Main_Canvas/Games/TwoSlideJumpButton\nframes 2\ntap Canvas/Menu/PlayButton\nframes 30\n");
  return e.empty() ? e : "two-slide jump: " + e;
}

// Home again, as the mini-games' home buttons do.
std::string home(game_app::GameApp& app) {
  return app.world().activeSceneIndex() == 0 ? std::string() : play(app, "load-scene Main\nframes 2\n");
}

// Everything the player does that reads the round's keys, in an order where each part starts
// on the home screen.
std::string playFor(game_app::GameApp& app, const Round& round) {
  std::set<Plays> plays;
  for (const Damaged& d : round) plays.insert(d.key->plays);
  using Part = std::string (*)(game_app::GameApp&);
  const std::pair<Plays, Part> parts[] = {{Plays::Achievements, achievements},
                                          {Plays::Squish, squish},
                                          {Plays::DunkBall, dunkBall},
                                          {Plays::ColorMatch, colorMatch},
                                          {Plays::TwoSlideJump, twoSlideJump}};
  // The rating popup comes with a return from the play screen.
  if (plays.count(Plays::RatingPopup)) plays.insert(Plays::Squish);
  for (const auto& [when, part] : parts) {
    if (!plays.count(when)) continue;
    if (std::string e = part(app); !e.empty()) return e;
    if (std::string e = home(app); !e.empty()) return "home again: " + e;
  }
  return {};
}

// A game on a data folder of its own, with every topping a plain coin or gem.
class DamagedGame {
 public:
  DamagedGame() { eng::log::setQuiet(true); }
  ~DamagedGame() { eng::log::setQuiet(false); }

  const fs::path& dataDir() const { return data_.path(); }

  // Writes the round into the save before the game starts.
  void seed(const Round& round) {
    eng::SqliteStore store(dataDir());
    write(store, round);
  }

  // Starts the game (the splash taken away so the first taps reach the home screen).
  ::testing::AssertionResult start() {
    game_app::Options o = test_support::headlessGame(dataDir());
    o.ads = eng::AdFillMode::NoFill;
    app_ = std::make_unique<game_app::GameApp>(o, out_, err_);
    if (!app_->start()) return ::testing::AssertionFailure() << err_.str();
    app_->step();
    if (eng::GameObject* splash = world().find("UI/Splash")) splash->setActive(false);
    // The splash shows only on a launch that follows no mini-game; the later rounds skip it.
    game::adsSetCount(world(), 1);
    return ::testing::AssertionSuccess();
  }

  eng::World& world() { return app_->world(); }
  eng::KeyValueStore& store() { return world().services().require<eng::KeyValueStore>(); }

  // Writes a later round into the running game's save and loads the main scene again.
  void damage(const Round& round) {
    write(store(), round);
    ASSERT_EQ(play(*app_, "load-scene Main\nframes 1\n"), "");
  }

  // Plays what reads the round's keys, then saves: the balance and a good value of every key.
  // `log` holds the lines since the round's values were written.
  void playAndSave(const Round& round, const eng::log::Capture& log) {
    ASSERT_EQ(playFor(*app_, round), "") << out_.str() << err_.str();
    for (const Damaged& d : round) {
      put(store(), d.key->key, goodValue(*d.key));
      EXPECT_TRUE(holds(store(), d.key->key, goodValue(*d.key))) << d.key->key;
    }
    game::GameMng* g = game::GameMng::Instance(world());
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->m_gameDataMng.get(), nullptr);
    g->m_gameDataMng->Func_Add_Coin_Or_Gem(true, 3);
    coins_ = g->m_gameDataMng->m_Number_Coin;
    EXPECT_EQ(store().getInt("Key_Coin", coins_ ^ 1), coins_);
    for (const Damaged& d : round) expectNamed(d, log);
    saved_.clear();
    for (const Damaged& d : round) saved_.insert(d.key);
  }

  // The game closed; what it saved last (the last round's values and the balance) is in the
  // save file.
  void expectSaved() {
    app_.reset();
    eng::SqliteStore reopened(dataDir());
    for (const KeyCase* k : saved_) {
      if (k->key != std::string_view("Key_Coin")) {
        EXPECT_TRUE(holds(reopened, k->key, goodValue(*k))) << k->key;
      }
    }
    EXPECT_EQ(reopened.getInt("Key_Coin", coins_ ^ 1), coins_);
  }

 private:
  void write(eng::KeyValueStore& store, const Round& round) {
    for (const Damaged& d : round) {
      damaged::damage(store, dataDir(), d.key->key, d.bad);
      if (d.key->alongKey) store.setInt(d.key->alongKey, d.key->alongValue);
    }
  }

  // The warnings that say which damaged value was replaced by what.
  static void expectNamed(const Damaged& d, const eng::log::Capture& log) {
    SCOPED_TRACE(std::string(d.key->key) + " holding " + d.bad.what);
    if (const char* line = replacedLine(*d.key, d.bad)) {
      EXPECT_TRUE(log.contains(line)) << "no line holds: " << line;
    }
    if (!d.key->read) return;
    if (d.bad.damage == Damage::RowType) {
      EXPECT_TRUE(log.contains(rowTypeLine(d.key->key, d.bad.rowType)))
          << "no line says the row does not match its type";
    }
    if (d.bad.damage == Damage::OtherKind) {
      EXPECT_TRUE(log.contains(otherKindLine(d.key->key)))
          << "no line says the damaged value was replaced by its default";
    }
  }

  test_support::TempFolder data_;
  std::ostringstream out_, err_;
  std::unique_ptr<game_app::GameApp> app_;
  std::set<const KeyCase*> saved_;
  int coins_ = 0;
};

// Plays a kind of damage: one round per entry of `values` (the value of each key kind by its
// name), the first from the start of the game, each with the round of the keys other keys need.
void playDamage(const std::vector<std::vector<std::pair<Kind, std::string>>>& values) {
  DamagedGame g;
  bool started = false;
  for (const auto& what : values) {
    Round round, own;
    splitRound(what, round, own);
    for (const Round* r : {&round, &own}) {
      if (r->empty()) continue;
      SCOPED_TRACE(r == &own ? "the keys other keys need, damaged" : "every key damaged");
      eng::log::Capture log;
      if (!started) {
        g.seed(*r);
        ASSERT_TRUE(g.start());
        started = true;
      } else {
        g.damage(*r);
      }
      g.playAndSave(*r, log);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  g.expectSaved();
}

TEST(DamagedStore, ValuesOfTheOtherKindAreReplacedByTheirDefaults) {
  playDamage({{{Kind::Int, "number as text"}, {Kind::Real, "nan"}, {Kind::Text, "real"}}});
}

TEST(DamagedStore, RowsThatDoNotMatchTheirTypeReadAsMissing) {
  playDamage({{{Kind::Int, "int row holding text"},
               {Kind::Real, "real row holding text"},
               {Kind::Text, "text row holding an int"}}});
}

TEST(DamagedStore, TextsThatDoNotReadAsTheirFormAreRepairedOrIgnored) {
  playDamage({{{Kind::Text, "cut short"}},
              {{Kind::Text, "separators only"}},
              {{Kind::Text, "empty"}},
              {{Kind::Text, "negative number"}},
              {{Kind::Text, "huge number"}}});
}

TEST(DamagedStore, AMegabyteInEveryKeyIsReadAndQuotedShort) {
  playDamage({{{Kind::Int, "megabyte of digits"}, {Kind::Real, "not a number"}, {Kind::Text, "megabyte"}}});
}

TEST(DamagedStore, NumbersOutOfRangeAreHeldOrReplaced) {
  playDamage({{{Kind::Int, "negative"}, {Kind::Real, "negative"}},
              {{Kind::Int, "lowest int"}, {Kind::Real, "infinity"}},
              {{Kind::Int, "highest int"}, {Kind::Real, "huge"}}});
}

TEST(DamagedStore, ASaveThatIsNotADatabaseIsMovedAsideAndTheGameStartsEmpty) {
  DamagedGame g;
  {
    std::ofstream f(g.dataDir() / "save.db", std::ios::binary);
    f << std::string(8192, 'x');
  }
  eng::log::Capture log;
  ASSERT_TRUE(g.start());
  EXPECT_TRUE(log.contains("is damaged")) << "the start says the save was damaged";
  bool movedAside = false;
  for (const auto& entry : fs::directory_iterator(g.dataDir()))
    if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) movedAside = true;
  EXPECT_TRUE(movedAside) << "the damaged file is kept beside the new save";
  EXPECT_EQ(game::GameMng::Instance(g.world())->m_gameDataMng->m_Number_Coin, 0);
  // Every part of the game, on the new save.
  Round everything;
  for (const KeyCase& k : kKeys) everything.push_back({&k, {"missing", k.fallback, Damage::Missing}});
  g.playAndSave(everything, log);
  g.expectSaved();
}

}  // namespace
