// Every key the game keeps in its save, seeded with a damaged value before the game starts:
// empty, a megabyte long, not a number, below zero, huge, of the other kind (a text where a
// whole number belongs and the reverse) and cut short. For each the whole game starts on a
// fresh data folder, is played as a player would (the play screen, squishing, collecting the
// toppings; the mini-games for their keys), saves as usual afterwards, and a value that was
// replaced by its default is named in a warning.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "core/game_data_mng.h"
#include "core/game_mng.h"
#include "core/store_access.h"
#include "minigames/dunk_ball/game_manager.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/store/sqlite_store.h"
#include "services/ads_seam.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::StoreValue;

// What a key holds when the game writes it.
enum class Kind { Int, Real, Text };

// Where the game reads (and writes) the key, and so what the player does in the run.
enum class Plays {
  Squish,        // the play screen: squish, collect, back home
  Achievements,  // the achievements tab first (its list reads its key), then home and Squish
  RatingPopup,   // three returns home bring the rating popup, which is dismissed
  DunkBall,      // the dunk ball menu, its shop, a kick, the run lost
  DunkBallShop,  // the same with an ad ball watched in the shop
  ColorMatch,    // the colour match game started and left
  TwoSlideJump,  // the two-slide-jump menu's Play (stores the volume), home
};

struct KeyCase {
  const char* key;
  Kind kind;
  Plays plays;
  const char* cutShort;  // a good value of the key with its end cut off
  bool read = true;      // something in the game reads it
  // Written with each damaged value so that the game gets to use it: the slimes a DIY text
  // describes, or a rating popup one return away.
  const char* alongKey = nullptr;
  int alongValue = 0;
};

const KeyCase kKeys[] = {
    {"Key_Coin", Kind::Int, Plays::Squish, nullptr},
    {"Key_Gem", Kind::Int, Plays::Squish, nullptr},
    {"Key_Varate", Kind::Int, Plays::Squish, nullptr},
    {"Key_Slime_Created", Kind::Int, Plays::Squish, nullptr},
    {"Key_FirstPlay", Kind::Int, Plays::Squish, nullptr},
    {"Key_Unlock_Slime", Kind::Text, Plays::Squish, "Bubblegum,Gal"},
    {"Key_Color_Unlock", Kind::Text, Plays::Squish, "Red,Bl"},
    {"Key_Decoration_Unlock", Kind::Text, Plays::Squish, "Heart,St"},
    {"Time_Spin", Kind::Text, Plays::Squish, "10:30:00|22:1"},
    {"Rate_Complete", Kind::Int, Plays::Squish, nullptr},
    {"Rate_Number_Now", Kind::Int, Plays::RatingPopup, nullptr},
    {"Rate_Number_Total", Kind::Int, Plays::RatingPopup, nullptr, true, "Rate_Number_Now", 1},
    {"DIY_Slime_Save", Kind::Text, Plays::Squish, "Blob%Gl", true, "Key_Slime_Created", 2},
    {"DIY_Slime_Color_Save", Kind::Text, Plays::Squish, "1,0.5,0,%0,0", true, "Key_Slime_Created", 2},
    {"DIY_Slime_Topping_And_Color", Kind::Text, Plays::Squish, ";heart:1&0&0|0&1", true, "Key_Slime_Created",
     2},
    {"Slime_Create", Kind::Int, Plays::Squish, nullptr},
    {"Slime_Unlock", Kind::Int, Plays::Squish, nullptr},
    {"Time_Play", Kind::Real, Plays::Squish, nullptr},
    {"Achivement_Unlock", Kind::Text, Plays::Achievements, "1,2,"},
    // Kept by the sound manager's class but read and written by nothing: the game must only start.
    {"Sound_Key_Check", Kind::Int, Plays::Squish, nullptr, false},
    {"ball", Kind::Int, Plays::DunkBall, nullptr},
    {"credit", Kind::Int, Plays::DunkBall, nullptr},
    {"bscore", Kind::Int, Plays::DunkBall, nullptr},
    {"nbads", Kind::Int, Plays::DunkBall, nullptr},
    {"own", Kind::Text, Plays::DunkBallShop, "AQEAAA"},
    {"init", Kind::Int, Plays::DunkBallShop, nullptr},
    {"watch3", Kind::Int, Plays::DunkBallShop, nullptr},
    {"BestColorMatch", Kind::Int, Plays::ColorMatch, nullptr},
    {"Best", Kind::Int, Plays::TwoSlideJump, nullptr},
    {"Vol", Kind::Real, Plays::TwoSlideJump, nullptr},
};

struct BadValue {
  std::string what;
  StoreValue value;
  bool otherKind;  // of another kind than the key's, so the game must use its default
  // Written straight into the save's table with this type word, as an edited file would hold
  // it ("int" holding a text): the row does not match its type.
  const char* rowType = nullptr;
};

const std::string kMegabyte(size_t(1) << 20, '7');

// The damaged values for a key: the same list for every key of a kind, plus its cut-short form.
std::vector<BadValue> badValuesFor(const KeyCase& k) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<BadValue> v;
  switch (k.kind) {
    case Kind::Int:
      v = {{"empty text", std::string(), true},
           {"megabyte of digits", kMegabyte, true},
           {"not a number", std::string("twelve"), true},
           {"number as text", std::string("12"), true},
           {"real", 2.5, true},
           {"negative", -5, false},
           {"lowest int", INT_MIN, false},
           {"highest int", INT_MAX, false}};
      break;
    case Kind::Real:
      v = {{"empty text", std::string(), true},
           {"not a number", std::string("x"), true},
           {"int", 7, true},
           {"nan", nan, true},
           {"infinity", inf, true},
           {"negative", -1e9, false},
           {"huge", 1e300, false}};
      break;
    case Kind::Text:
      v = {{"empty", std::string(), false},
           {"megabyte", kMegabyte, false},
           {"separators only", std::string("%%,,;;::||&&"), false},
           {"negative number", std::string("-1"), false},
           {"huge number", std::string("99999999999999999999999"), false},
           {"int", 5, true},
           {"real", 0.5, true}};
      break;
  }
  if (k.cutShort) v.push_back({"cut short", std::string(k.cutShort), false});
  switch (k.kind) {
    case Kind::Int:
      v.push_back({"int row holding text", std::string("abc"), false, "int"});
      break;
    case Kind::Real:
      v.push_back({"real row holding text", std::string("abc"), false, "real"});
      break;
    case Kind::Text:
      v.push_back({"text row holding an int", 5, false, "text"});
      break;
  }
  return v;
}

// Values of the right kind that the game still cannot use: it plays on with a default and says
// so in a line holding `fragment`.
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

std::string caseName(const std::string& text) {
  std::string out;
  for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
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
// collected, back home.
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
  return {};
}

std::string playFor(game_app::GameApp& app, Plays plays) {
  switch (plays) {
    case Plays::Squish:
      return squish(app);
    case Plays::RatingPopup: {
      // The popup shows after the return home when the stored count has run out.
      if (std::string e = squish(app); !e.empty()) return e;
      if (active(app.world(), "UI/Main_Canvas/Rate/Panel"))
        return play(app, "tap UI/Main_Canvas/Rate/Panel/CancelButton\nframes 2\n");
      return {};
    }
    case Plays::Achievements:
      if (std::string e = play(app,
                               "tap UI/Main_Canvas/Bottom_Bar/Tab_Achievements\nframes 2\n"
                               "wait 1\nload-scene Main\nframes 2\n");
          !e.empty())
        return "the achievements tab: " + e;
      return squish(app);
    case Plays::DunkBall:
    case Plays::DunkBallShop: {
      std::string e =
          play(app,
               "tap UI/Main_Canvas/Games/DunkBallButton\nframes 1\n"
               "tap Canvas/Shop\nframes 1\n"
               "tap Canvas/next\nframes 1\ntap Canvas/next\nframes 1\ntap Canvas/next\nframes 1\n");
      if (!e.empty()) return "the shop: " + e;
      // Ball 3 is earned by watching; the button shows while it is not owned. Five watches earn
      // it and choose it, which would overwrite the other keys under test.
      if (plays == Plays::DunkBallShop && active(app.world(), "Canvas/watch"))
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
    case Plays::ColorMatch:
      return play(app,
                  "tap UI/Main_Canvas/Games/ColorMatchButton\nframes 1\ntap-at 540 400\nwait 0.6\n"
                  "tap-at 540 1800\nframes 20\ntap-at 200 1800\nframes 10\n");
    case Plays::TwoSlideJump:
      return play(
          app,
          "tap UI/Main_Canvas/Games/TwoSlideJumpButton\nframes 2\ntap Canvas/Menu/PlayButton\nframes 30\n");
  }
  return {};
}

void put(eng::World& world, std::string_view key, const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value))
    game::storeSetInt(world, key, *i);
  else if (auto* d = std::get_if<double>(&value))
    game::storeSetReal(world, key, *d);
  else
    game::storeSetText(world, key, std::get<std::string>(value));
}

// The row as an edited file would hold it, through a connection of its own.
void putRow(const std::filesystem::path& dataDir, std::string_view key, const char* type,
            const StoreValue& value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / "save.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store(key, type, value) VALUES(?1, ?2, ?3)", -1,
                               &st, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, type, -1, SQLITE_STATIC);
  if (auto* i = std::get_if<int>(&value))
    sqlite3_bind_int(st, 3, *i);
  else if (auto* d = std::get_if<double>(&value))
    sqlite3_bind_double(st, 3, *d);
  else
    sqlite3_bind_text(st, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

bool holds(const eng::KeyValueStore& store, std::string_view key, const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value)) return store.getInt(key, *i + 1) == *i;
  if (auto* d = std::get_if<double>(&value)) return store.getReal(key, *d + 1) == *d;
  return store.getText(key, "-") == std::get<std::string>(value);
}

// A good value of the key's kind for the save after the play.
StoreValue goodValue(const KeyCase& k) {
  switch (k.kind) {
    case Kind::Int:
      return 1;
    case Kind::Real:
      return 0.5;
    case Kind::Text:
      break;
  }
  return std::string(k.key == std::string_view("Time_Spin") ? "10:30:00|22:12:2026" : "");
}

void PrintTo(const KeyCase& k, std::ostream* os) {
  *os << k.key;
}

// One game per key: each damaged value is written into its save and the main scene loaded
// again, whose start-up reads every key afresh (as after a mini-game).
class DamagedStore : public testing::TestWithParam<KeyCase> {};

TEST_P(DamagedStore, TheGameStartsPlaysAndSavesAndSaysWhatItReplaced) {
  const KeyCase& k = GetParam();

  test_support::TempFolder data;
  game_app::Options o = test_support::headlessGame(data.path());
  o.ads = eng::AdFillMode::NoFill;  // every topping a plain coin or gem
  std::ostringstream out, err;
  const StoreValue later = goodValue(k);
  int coins = 0;
  {
    game_app::GameApp app(o, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    eng::World& w = app.world();
    auto* store = w.services().get<eng::KeyValueStore>();
    ASSERT_NE(store, nullptr);
    // The splash shows only on a launch that follows no mini-game; the reloads skip it.
    game::adsSetCount(w, 1);

    for (const BadValue& bad : badValuesFor(k)) {
      SCOPED_TRACE(std::string(k.key) + " holding " + bad.what);
      eng::log::Capture log;
      if (bad.rowType)
        putRow(data.path(), k.key, bad.rowType, bad.value);
      else
        put(w, k.key, bad.value);
      if (k.alongKey) game::storeSetInt(w, k.alongKey, k.alongValue);
      // The main scene again: its start-up reads the damaged value.
      ASSERT_EQ(play(app, "load-scene Main\nframes 1\n"), "");
      ASSERT_EQ(playFor(app, k.plays), "") << out.str() << err.str();
      // The mini-games end in their own scene; home again, as their home buttons do.
      if (w.activeSceneIndex() != 0) {
        ASSERT_EQ(play(app, "load-scene Main\nframes 2\n"), "");
      }

      // Saving goes on as usual: the balance and a new value of the key.
      game::GameMng* g = game::GameMng::Instance();
      ASSERT_NE(g, nullptr);
      ASSERT_NE(g->m_gameDataMng.get(), nullptr);
      g->m_gameDataMng->Func_Add_Coin_Or_Gem(true, 3);
      coins = g->m_gameDataMng->m_Number_Coin;
      EXPECT_EQ(store->getInt("Key_Coin", coins ^ 1), coins);
      put(w, k.key, later);
      EXPECT_TRUE(holds(*store, k.key, later));

      if (const char* line = replacedLine(k, bad)) {
        EXPECT_TRUE(log.contains(line)) << "no line holds: " << line;
      }
      if (bad.rowType && k.read) {
        EXPECT_TRUE(
            log.contains("the save's \"" + std::string(k.key) + "\" is stored as \"" + bad.rowType + "\""))
            << "no line says the row does not match its type";
      }
      if (bad.otherKind && k.read) {
        EXPECT_TRUE(log.contains("the saved \"" + std::string(k.key) + "\" is not"))
            << "no line says the damaged value was replaced by its default";
      }
    }
  }
  // What the game saved last is in the save file.
  eng::SqliteStore reopened(data.path());
  EXPECT_TRUE(holds(reopened, k.key, later));
  if (k.key != std::string_view("Key_Coin")) {
    EXPECT_EQ(reopened.getInt("Key_Coin", coins ^ 1), coins);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, DamagedStore, testing::ValuesIn(kKeys),
                         [](const auto& p) { return caseName(p.param.key); });

}  // namespace
