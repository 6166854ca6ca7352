#pragma once
// The main scene with its home screen, on a reference-sized screen (canvas units are pixels),
// with the engine systems running, an in-memory store and recorders on the analytics, URL and
// native-ad seams. Taps go through Input like a player's finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/home/home_screen.h"
#include "core/start_ui.h"
#include "core/ui_mng.h"
#include "core/ui_mng_seam.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_systems.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "services/analytics_seam.h"
#include "services/url_seam.h"
#include "tests/core/core_fixture.h"

namespace hometest {

struct SentEvent {
  std::string name;
  game::AnalyticsParams params;
  std::string sceneAtSend;
};

struct HomeWorld : coretest::CoreWorld {
  eng::Settings& settings;
  std::vector<SentEvent> events;
  std::vector<std::string> openedUrls;
  std::vector<bool> nativeAds;  // every Func_Enable_Disable_NativeAds call

  HomeWorld() : settings(addSettings(world)) {
    eng::installEngineSystems(world);
    world.screen().resize(1440, 2960);
    settings.set("store_page_url", std::string("https://example.com/slimetoy"));
    content::home::registerHomeContent(world);
    game::plugUIMng(world);
    game::analyticsSeam(world).send = [this](std::string_view n, const game::AnalyticsParams& p) {
      events.push_back({std::string(n), p, world.activeSceneName()});
    };
    game::urlSeam(world).open = [this](std::string_view url) {
      openedUrls.emplace_back(url);
      return true;
    };
    game::uiMngSeam(world).diySlime_Func_Enable_Disable_NativeAds = [this](game::GameMng&, bool on) {
      nativeAds.push_back(on);
    };
  }

  // The main scene with the splash already gone (it covers the home screen and takes its taps
  // for the first 4 seconds).
  void startHome() {
    startMain();
    at("UI/Splash").setActive(false);
  }

  game::UIMng& ui() { return *gameMng().m_uiMng; }
  game::StartUI& start() { return *ui().m_startUi; }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = world.find(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return *o;
  }
  eng::Animator& animator(const std::string& path) { return *at(path).getComponent<eng::Animator>(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  void tap(const std::string& path) {
    eng::GameObject& o = at(path);
    ASSERT_TRUE(o.activeInHierarchy()) << path << " is hidden";
    eng::Vec2 p = eng::ui::screenRect(o).value().center();
    world.input().queuePointerDown(0, p);
    frame();
    world.input().queuePointerUp(0);
    frame();
  }

 private:
  static eng::Settings& addSettings(eng::World& w) {
    auto s = std::make_unique<eng::Settings>();
    eng::Settings& r = *s;
    w.services().set<eng::Settings>(std::move(s));
    return r;
  }
};

inline const std::string kHome = "UI/Main_Canvas";
inline const std::string kPanels = kHome + "/Content_Layout/";
inline const std::string kTabs = kHome + "/Bottom_Bar/";

}  // namespace hometest
