#pragma once
// The whole game in a world of its own, started the way the player's game starts: GameApp's
// headless run with its services, content::registerGame and build index 0, so every screen a
// test touches is the one the content builders make for the player. Only what cannot run here
// is a test double, swapped in before the content registers:
//   the store            an in-memory store (Setup::sqliteStore keeps the real one)
//   the local clock      a settable clock, 1 June 2025 12:00:00 unless Setup::now says otherwise
//   analytics            a recorder (with the scene each event was sent from)
//   the URL opener       a recorder
//   the ad SDK           a scripted SDK whose events a test fires (Setup::localAds keeps the
//                        local provider the app uses)
// The data folder is a temporary folder of the test's own.
//
// The main scene is built by the constructor; its behaviours start in the first frame, so a
// test can still put values into the store or set the clock before startMain().
//
//   test_support::GameWorld w;
//   w.store.setInt("Key_Coin", 40);
//   w.startMain();                       // the game's start-up runs
//   w.tap(test_support::kGalleryList + "/Row_1/Bubblegum");
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "core/game_data_mng.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/fake_ad_sdk.h"
#include "platform/analytics/analytics.h"
#include "platform/net/url_opener.h"
#include "platform/settings/settings.h"
#include "platform/store/memory_store.h"
#include "platform/time/local_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace test_support {

inline eng::LocalDateTime at(int y, int mo, int d, int h, int mi, int s) {
  return eng::LocalDateTime::fromFields(y, mo, d, h, mi, s).value();
}

// Analytics events with the scene that was active when each was sent.
class SceneAnalytics : public eng::Analytics {
 public:
  struct Sent {
    std::string name;
    eng::AnalyticsParams params;
    std::string scene;
  };
  explicit SceneAnalytics(eng::World& world) : world_(world) {}
  void customEvent(std::string_view name, const eng::AnalyticsParams& params = {}) override {
    sent.push_back({std::string(name), params, world_.activeSceneName()});
  }
  std::vector<Sent> sent;

 private:
  eng::World& world_;
};

// Paths of the main scene the tests use most.
inline const std::string kHome = "UI/Main_Canvas";
inline const std::string kPanels = kHome + "/Content_Layout/";
inline const std::string kTabs = kHome + "/Bottom_Bar/";
inline const std::string kGalleryList = kPanels + "Gallery/Scroll View/Viewport/Content";
inline const std::string kPlay = "Canvas_All/Play_Canvas";

class GameWorld {
 public:
  struct Setup {
    int width = 1080;
    int height = 2220;
    uint64_t seed = 1;
    eng::LocalDateTime now = test_support::at(2025, 6, 1, 12, 0, 0);
    std::vector<std::string> settings;  // NAME=VALUE, as --setting gives them
    bool sqliteStore = false;           // the player's SQLite store in the data folder
    bool localAds = false;              // the app's local ad provider instead of the scripted SDK
    eng::AdFillMode ads = eng::AdFillMode::Fill;
    // Runs after the test doubles are in and before the content registers (a catalog of the
    // test's own, a store value start-up reads, ...).
    std::function<void(eng::World&)> beforeContent;
  };

  GameWorld() : GameWorld(Setup{}) {}
  explicit GameWorld(Setup setup)
      : setup_(std::move(setup)),
        app_(makeApp()),
        world(app_->world()),
        store(*world.services().get<eng::KeyValueStore>()),
        clock(*clock_),
        analytics(*analytics_),
        urls(*urls_),
        settings(world.services().require<eng::Settings>()) {}
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

 private:
  Setup setup_;
  eng::ManualLocalClock* clock_ = nullptr;
  SceneAnalytics* analytics_ = nullptr;
  eng::RecordingUrlOpener* urls_ = nullptr;
  eng::FakeAdSdk* sdk_ = nullptr;

 public:
  TempFolder dataFolder;  // the data folder; declared before the game so it outlives it
  std::ostringstream out, err;

 private:
  std::unique_ptr<game_app::GameApp> app_;

 public:
  eng::World& world;
  eng::KeyValueStore& store;
  eng::ManualLocalClock& clock;
  SceneAnalytics& analytics;
  eng::RecordingUrlOpener& urls;
  eng::Settings& settings;  // assets/settings.json and Setup::settings; tests may change values

  game_app::GameApp& app() { return *app_; }
  // The scripted SDK (fails the test with Setup::localAds).
  eng::FakeAdSdk& sdk() {
    if (!sdk_) ADD_FAILURE() << "this world runs the local ad provider, not the scripted SDK";
    return *sdk_;
  }

  // ---- ads (the scripted SDK) ----
  // The build's ad unit of each placement (assets/ads.json).
  const eng::AdPlacementIds& adUnits() { return world.services().require<eng::AdSettings>().android; }
  // Finishes the SDK's start-up (the ad service then loads its placements).
  void initializeAds() {
    sdk().completeInitialization();
    frame();
  }
  // The newest ad of a placement, loaded; null (and a failure) when there is none.
  std::shared_ptr<eng::FakeRewardedAd> loadAd(const std::string& adUnit) {
    auto ad = sdk().latest(adUnit);
    if (!ad) {
      ADD_FAILURE() << "no ad object for " << adUnit;
      return nullptr;
    }
    ad->fireLoaded();
    frame();
    return ad;
  }
  // The shown ad of a placement pays and closes.
  void watchAd(const std::string& adUnit) {
    auto ad = sdk().latest(adUnit);
    ASSERT_TRUE(ad) << "no ad object for " << adUnit;
    ad->fireOpening();
    ad->fireUserEarnedReward();
    ad->fireClosed();
    frame();
  }

  // ---- frames ----
  // The first frame: the game's start-up.
  void startMain() { frame(); }
  // The main scene with the splash already gone (it covers the home screen and takes its taps
  // for the first 4 seconds).
  void startHome() {
    startMain();
    if (eng::GameObject* splash = world.find("UI/Splash")) splash->setActive(false);
  }
  void frame() { app_->step(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  // Frames until done() holds; the number of frames run, or -1 after `limit`.
  template <class Pred>
  int framesUntil(Pred done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      frame();
    }
    return done() ? limit : -1;
  }

  // ---- the managers ----
  game::GameMng& gameMng() { return *game::GameMng::Instance(world); }
  game::GameDataMng& data() { return *gameMng().m_gameDataMng; }
  game::UIMng& ui() { return *gameMng().uiMng(); }
  int coins() { return data().m_Number_Coin; }
  int gems() { return data().m_Number_Gem; }

  // ---- objects ----
  eng::GameObject* find(const std::string& path) { return world.find(path); }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = world.find(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return *o;
  }
  bool active(const std::string& path) {
    eng::GameObject* o = world.find(path);
    return o && o->activeInHierarchy();
  }
  template <class T>
  T& get(const std::string& path) {
    T* c = at(path).getComponent<T>();
    if (!c) ADD_FAILURE() << path << " has no such component";
    return *c;
  }
  std::string text(const std::string& path) {
    eng::Text* t = at(path).getComponentInChildren<eng::Text>(true);
    return t ? t->text : std::string("<no text at " + path + ">");
  }

  // ---- input, in engine coordinates (origin lower-left, y up) ----
  // The centre of what the player sees of the object: its UI rectangle, or the screen bounds of
  // its renderer or collider (the tree's rect).
  eng::Vec2 centerOf(const std::string& path) {
    std::optional<eng::Rect> r = world.inspector().screenRect(at(path));
    if (!r) ADD_FAILURE() << path << " has no rectangle on the screen";
    return r ? r->center() : eng::Vec2{};
  }
  void tapAt(eng::Vec2 p) {
    world.input().queuePointerDown(0, p);
    frame();
    world.input().queuePointerUp(0);
    frame();
  }
  // A finger at the centre of the object's screen rectangle, like a player's tap.
  void tap(const std::string& path) {
    eng::GameObject& o = at(path);
    ASSERT_TRUE(o.activeInHierarchy()) << path << " is hidden";
    tapAt(centerOf(path));
  }
  // The same for an object a path does not tell apart (the toppings share one name).
  void tap(eng::GameObject& o) {
    ASSERT_TRUE(o.activeInHierarchy()) << world.pathOf(o) << " is hidden";
    std::optional<eng::Rect> r = world.inspector().screenRect(o);
    ASSERT_TRUE(r) << world.pathOf(o) << " has no rectangle on the screen";
    tapAt(r->center());
  }
  void holdAt(eng::Vec2 p, double s) {
    world.input().queuePointerDown(0, p);
    frame();
    for (int i = 1; i < int(s * 60 + 0.5); ++i) {
      world.input().queuePointerMove(0, p);
      frame();
    }
    world.input().queuePointerUp(0);
    frame();
  }

 private:
  std::unique_ptr<game_app::GameApp> makeApp() {
    game_app::Options o;
    o.headless = true;
    o.seed = setup_.seed;
    o.dataDir = dataFolder.path();
    o.pendingWritesDir = dataFolder / "pending-writes";
    o.cacheDir = test_support::sharedArtCache();
    o.width = setup_.width;
    o.height = setup_.height;
    o.settings = setup_.settings;
    o.ads = setup_.ads;
    auto app = std::make_unique<game_app::GameApp>(o, out, err, [this](eng::World& w) { install(w); });
    if (!app->start()) ADD_FAILURE() << "the game did not start: " << err.str();
    return app;
  }

  void install(eng::World& w) {
    auto clock = std::make_unique<eng::ManualLocalClock>(setup_.now);
    clock_ = clock.get();
    w.services().set<eng::LocalClock>(std::move(clock));
    if (!setup_.sqliteStore) w.services().set<eng::KeyValueStore>(std::make_unique<eng::MemoryStore>());
    auto analytics = std::make_unique<SceneAnalytics>(w);
    analytics_ = analytics.get();
    w.services().set<eng::Analytics>(std::move(analytics));
    auto urls = std::make_unique<eng::RecordingUrlOpener>();
    urls_ = urls.get();
    w.services().set<eng::UrlOpener>(std::move(urls));
    if (!setup_.localAds) {
      auto sdk = std::make_unique<eng::FakeAdSdk>();
      sdk_ = sdk.get();
      w.services().set<eng::AdSdk>(std::move(sdk));
    }
    if (setup_.beforeContent) setup_.beforeContent(w);
    content::registerGame(w);
  }
};

}  // namespace test_support
