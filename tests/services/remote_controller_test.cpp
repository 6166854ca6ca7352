// The cross-promotion client against a real HTTP server on the loopback address: which
// remote settings show the home screen's link button, what every failure leaves (no button,
// the game going on), what a tap opens, and the whole game showing the button.
#include "services/remote_controller.h"

#include <gtest/gtest.h>
// The writer half of the stb library (linked through slime_platform), to make test icons.
#include <stb/stb_image_write.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/net/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/task/main_thread_queue.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "tests/platform/net/loopback_http_server.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace {

using game::RemoteController;
using testnet::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

const char* kFresh = "New settings loaded this session; update values accordingly.";
const char* kCached = "No settings loaded this session; using cached values from a previous session.";
const char* kDefaults = "No settings loaded this session; using default values.";
const std::string kAppId = "com.example.tower";
const std::string kLink = "https://store.example/tower";

void append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
}
std::string png(int w, int h) {
  std::vector<uint8_t> px(size_t(w) * h * 4, 200);
  std::string out;
  stbi_write_png_to_func(&append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

Reply reply(int status, std::string body) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}
Reply hang() {
  Reply r;
  r.hang = true;
  return r;
}

// The promotion as the server sends it; the icon lives on the same server.
struct Promotion {
  std::string id = kAppId;
  std::string link = kLink;
  std::string icon = "/icon.png";  // a path on the test server, or a whole address
  std::string active = "1";
};

std::string document(const Promotion& p, const std::string& server) {
  std::string icon = p.icon.empty() || p.icon[0] != '/' ? p.icon : server + p.icon;
  return R"({"in_target_id": ")" + p.id + R"(", "in_link": ")" + p.link + R"(", "in_icon": ")" + icon +
         R"(", "in_title": "Tower", "in_active": ")" + p.active + R"("})";
}

// One case's own world around the client, as the home screen has it: a memory store, the
// main-thread queue, the settings and icon services on `server`, the hidden link button and
// the client. Services the case adds itself (a URL opener) go in before.
struct CaseSetup {
  std::string storedClicks = "";  // written to the store first
  bool quick = false;             // 0.3 s timeouts and a 4096-byte icon limit, for the failure cases
  bool icon = false;              // the button's picture one level down
};
struct CaseClient {
  eng::World& world;
  eng::GameObject& button;
  RemoteController& client;
  // One frame, with the game manager's offer of the hidden button.
  void frame() {
    world.runFrame(1.0 / 60.0);
    if (!button.activeInHierarchy()) client.Func_Check_Open_Link(eng::Ref(button));
  }
};
CaseClient addClient(eng::World& w, const LoopbackHttpServer& server, const CaseSetup& setup = {}) {
  auto store = std::make_unique<eng::MemoryStore>();
  if (!setup.storedClicks.empty()) store->setText(RemoteController::Key_App_Save, setup.storedClicks);
  w.services().set<eng::KeyValueStore>(std::move(store));
  w.addSystem<eng::MainThreadQueueSystem>(std::make_shared<eng::MainThreadQueue>());
  eng::HttpRemoteSettingsConfig settings;
  settings.url = server.url("/config");
  eng::HttpImageDownloaderConfig icons;
  if (setup.quick) {
    settings.timeoutSeconds = 0.3;
    icons.timeoutSeconds = 0.3;
    icons.limits.maxBytes = 4096;
  }
  w.services().set<eng::RemoteSettingsService>(std::make_unique<eng::HttpRemoteSettings>(settings));
  w.services().set<eng::ImageDownloader>(std::make_unique<eng::HttpImageDownloader>(icons));
  eng::GameObject& b = w.createObject("LinkGameButton");
  b.addComponent<eng::Button>();
  if (setup.icon) w.createObject("Icon", &b).addComponent<eng::RawImage>();
  b.setActive(false);
  return {w, b, w.createObject("RemoteController").addComponent<RemoteController>()};
}

// A world with what the client needs around it, and the game manager's per-frame call.
class RemoteControllerTest : public ::testing::Test {
 protected:
  RemoteControllerTest() { eng::log::setQuiet(true); }
  ~RemoteControllerTest() override { eng::log::setQuiet(false); }

  // What the server answers from now on (handed over under the server's lock).
  void answer(Reply config, Reply icon = reply(200, png(8, 4))) {
    server.setHandler([config, icon](const LoopbackHttpServer::Request& req) {
      if (req.target == "/config") return config;
      if (req.target == "/icon.png") return icon;
      return reply(404, "");
    });
  }
  void serve(const Promotion& p) { answer(reply(200, document(p, server.url("")))); }

  // Builds the world and starts the client (its first frame).
  void start(const std::string& storedClicks = "") {
    auto store = std::make_unique<eng::MemoryStore>();
    if (!storedClicks.empty()) store->setText(RemoteController::Key_App_Save, storedClicks);
    world.services().set<eng::KeyValueStore>(std::move(store));
    world.addSystem<eng::MainThreadQueueSystem>(std::make_shared<eng::MainThreadQueue>());
    auto recorder = std::make_unique<eng::RecordingUrlOpener>();
    opener = recorder.get();
    world.services().set<eng::UrlOpener>(std::move(recorder));

    // No queue given: the handlers run on the HTTP workers, as a service may do; the client
    // brings them to the main thread itself.
    eng::HttpRemoteSettingsConfig settings;
    settings.url = server.url("/config");
    settings.cacheFile = dir / eng::kRemoteSettingsCacheFileName;
    settings.timeoutSeconds = 0.3;
    world.services().set<eng::RemoteSettingsService>(std::make_unique<eng::HttpRemoteSettings>(settings));
    eng::HttpImageDownloaderConfig icons;
    icons.timeoutSeconds = 0.3;
    icons.limits.maxBytes = 4096;
    world.services().set<eng::ImageDownloader>(std::make_unique<eng::HttpImageDownloader>(icons));

    // The home screen's button: hidden, with its picture one level down.
    eng::GameObject& b = world.createObject("LinkGameButton");
    tap = &b.addComponent<eng::Button>();
    eng::GameObject& icon = world.createObject("Icon", &b);
    raw = &icon.addComponent<eng::RawImage>();
    b.setActive(false);
    button = eng::Ref(b);

    remote = &world.createObject("RemoteController").addComponent<RemoteController>();
    frame();
  }

  // One frame, with the game manager's offer of the hidden button.
  void frame() {
    world.runFrame(1.0 / 60.0);
    if (button && !button->activeInHierarchy()) remote->Func_Check_Open_Link(button);
  }
  // Frames until `done` (bounded by real time: the answers come from other threads), then two
  // more so that anything the last answer started has arrived too.
  bool runUntil(const std::function<bool()>& done, double seconds = 5) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frame();
    frame();
    return true;
  }
  // A line written by the client itself (the downloader's own lines start otherwise).
  bool logged(const std::string& fragment) const {
    for (const std::string& l : capture.lines())
      if (l.find(fragment) != std::string::npos && l.rfind("image download:", 0) != 0) return true;
    return false;
  }
  bool shown() const { return button->activeSelf(); }
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (auto& r : server.requests()) out.push_back(r.target);
    return out;
  }

  test_support::TempFolder dir;
  LoopbackHttpServer server{[](const LoopbackHttpServer::Request&) { return reply(404, ""); }};
  eng::log::Capture capture;
  eng::World world;
  eng::RecordingUrlOpener* opener = nullptr;
  eng::Button* tap = nullptr;
  eng::RawImage* raw = nullptr;
  eng::Ref button;
  RemoteController* remote = nullptr;
};

TEST_F(RemoteControllerTest, AFreshActivePromotionShowsTheButtonWithTheDownloadedIcon) {
  Promotion p;
  p.active = " 1 ";
  serve(p);
  start();
  ASSERT_TRUE(runUntil([&] { return shown(); }));
  EXPECT_TRUE(logged(kFresh));
  EXPECT_EQ(remote->m_App_Id(), kAppId);
  EXPECT_EQ(remote->m_Link_Url(), kLink);
  EXPECT_EQ(remote->m_Icon_Link(), server.url("/icon.png"));
  EXPECT_EQ(remote->m_Name_App(), "Tower");
  EXPECT_TRUE(remote->m_isActive());
  EXPECT_TRUE(remote->m_Load_Complete);
  ASSERT_NE(remote->m_Icon_Texture(), nullptr);
  EXPECT_EQ(remote->m_Icon_Texture()->width, 8);
  EXPECT_EQ(remote->m_Icon_Texture()->height, 4);
  EXPECT_EQ(raw->texture, remote->m_Icon_Texture()) << "the icon goes into the button's raw image";
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].headers["x-user-id"], "some-user-id");
  EXPECT_EQ(targets(), (std::vector<std::string>{"/config", "/icon.png"}));
}

// Whether the button comes, by the promotion's values and what the player opened before.
TEST_F(RemoteControllerTest, TheButtonShowsOnlyForAnActivePromotionNotOpenedBefore) {
  struct Case {
    const char* what;
    std::string active;
    std::string id;
    std::string storedClicks;
    bool shows;
  };
  const Case cases[] = {
      {"\"1\"", "1", kAppId, "", true},
      {"\" 1 \" with blanks", " 1 ", kAppId, "", true},
      {"a tab and a new line", "\\t1\\n", kAppId, "", true},  // JSON escapes
      {"\"true\"", "true", kAppId, "", false},
      {"\"2\"", "2", kAppId, "", false},
      {"\"11\"", "11", kAppId, "", false},
      {"empty", "", kAppId, "", false},
      {"an empty target id", "1", "", "", false},
      {"this app opened before", "1", kAppId, "com.other.app," + kAppId, false},
      {"another app opened before", "1", kAppId, "com.other.app", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::log::Capture lines;
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request& req) {
      return req.target == "/icon.png" ? reply(200, png(2, 2)) : reply(404, "");
    });
    Promotion p;
    p.active = c.active;
    p.id = c.id;
    std::string doc = document(p, server.url(""));
    server.setHandler([&, doc](const LoopbackHttpServer::Request& req) {
      return req.target == "/icon.png" ? reply(200, png(2, 2)) : reply(200, doc);
    });

    eng::World w;
    CaseClient one = addClient(w, server, {.storedClicks = c.storedClicks, .icon = true});
    eng::GameObject& b = one.button;
    RemoteController& client = one.client;

    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!client.m_Load_Complete && std::chrono::steady_clock::now() < until) {
      w.runFrame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(client.m_Load_Complete) << "the icon is downloaded whatever the other values";
    EXPECT_EQ(client.m_Link_Click, c.storedClicks);
    for (int i = 0; i < 3; ++i) one.frame();
    EXPECT_EQ(b.activeSelf(), c.shows);
  }
}

TEST_F(RemoteControllerTest, ACachedPromotionIsNeverShown) {
  // An earlier run fetched an active promotion and left it in the cache; this run the server
  // is down.
  {
    serve(Promotion{});
    eng::HttpRemoteSettingsConfig settings;
    settings.url = server.url("/config");
    settings.cacheFile = dir / eng::kRemoteSettingsCacheFileName;
    auto queue = std::make_shared<eng::MainThreadQueue>();
    settings.completeOn = queue;
    eng::HttpRemoteSettings earlier(settings);
    bool done = false;
    earlier.onFetchCompleted(
        [&](const eng::ConfigResponse& r) { done = r.origin == eng::ConfigOrigin::Remote; });
    earlier.fetchConfigs();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < until) {
      queue->drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(done);
  }
  answer(reply(500, ""));
  start();
  ASSERT_TRUE(runUntil([&] { return logged(kCached); }));
  EXPECT_TRUE(logged("Keys in the configuration: 5"));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(shown());
  EXPECT_EQ(remote->m_App_Id(), "") << "no field is set from a cached configuration";
  EXPECT_FALSE(remote->m_isActive());
  EXPECT_FALSE(remote->m_Load_Complete);
  EXPECT_EQ(targets(), (std::vector<std::string>{"/config", "/config"})) << "no icon is fetched";
}

// Every failure on the way, of the settings or of the icon: no button, and the game goes on.
TEST_F(RemoteControllerTest, AFailedFetchOrDownloadLeavesNoButton) {
  struct Case {
    const char* what;
    Reply config;  // empty body: the good promotion
    Reply icon;
    std::string logged;
  };
  const Case cases[] = {
      {"settings 404", reply(404, "{}"), reply(200, png(2, 2)), kDefaults},
      {"settings 500", reply(500, ""), reply(200, png(2, 2)), kDefaults},
      {"settings timeout", hang(), reply(200, png(2, 2)), kDefaults},
      {"malformed settings", reply(200, R"({"in_active": "1")"), reply(200, png(2, 2)), kDefaults},
      {"icon 404", reply(200, ""), reply(404, ""), "HTTP 404"},
      {"icon 500", reply(200, ""), reply(500, "oops"), "HTTP 500"},
      {"icon timeout", reply(200, ""), hang(), "timed out"},
      {"oversized icon", reply(200, ""), reply(200, png(2, 2) + std::string(8000, 'x')), "larger than 4096"},
      {"icon too many pixels", reply(200, ""), reply(200, png(3000, 1)), "larger than"},
      {"icon not a picture", reply(200, ""), reply(200, "<html>hi</html>"), "not a PNG or JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request& req) {
      if (req.target == "/icon.png") return c.icon;
      return c.config;
    });
    Promotion good;
    if (c.config.body.empty() && c.config.status == 200 && !c.config.hang) {
      std::string doc = document(good, server.url(""));
      server.setHandler([&, doc](const LoopbackHttpServer::Request& req) {
        return req.target == "/icon.png" ? c.icon : reply(200, doc);
      });
    }
    eng::log::Capture lines;
    eng::World w;
    CaseClient one = addClient(w, server, {.quick = true});
    eng::GameObject& b = one.button;
    RemoteController& client = one.client;

    auto wrote = [&] {
      for (const std::string& l : lines.lines())
        if (l.find(c.logged) != std::string::npos && l.rfind("image download:", 0) != 0) return true;
      return false;
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!wrote() && std::chrono::steady_clock::now() < until) {
      one.frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(wrote()) << "the client says what went wrong";
    for (int i = 0; i < 30; ++i) one.frame();
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(client.m_Load_Complete);
    EXPECT_EQ(client.m_Icon_Texture(), nullptr);
  }
}

TEST_F(RemoteControllerTest, ATapOpensTheLinkOnceHidesTheButtonAndRemembersTheApp) {
  serve(Promotion{});
  start("com.other.app");
  ASSERT_TRUE(runUntil([&] { return shown(); }));

  // Another screen hides and brings back the button before the tap: it is wired again, and
  // the tap still opens the link once.
  button->setActive(false);
  frame();
  ASSERT_TRUE(shown());
  EXPECT_EQ(tap->onClick.listenerCount(), 1u);

  ASSERT_TRUE(tap->press());
  EXPECT_FALSE(shown());
  EXPECT_EQ(opener->opened(), std::vector<std::string>{kLink});
  EXPECT_EQ(world.services().require<eng::KeyValueStore>().getText(RemoteController::Key_App_Save, ""),
            "com.other.app," + kAppId);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(shown()) << "an opened promotion is not offered again";
  EXPECT_EQ(opener->requested().size(), 1u);
}

// Whether a fresh, active promotion with `link` (as the JSON document writes it) ends up with
// its button shown, in a world of its own with a recorder in place of the desktop's handler.
// Nothing may be opened or stored either way until a tap.
bool promotionShowsItsButton(const std::string& link) {
  Promotion p;
  p.link = link;
  LoopbackHttpServer server([](auto&) { return reply(404, ""); });
  std::string doc = document(p, server.url(""));
  server.setHandler([doc](const LoopbackHttpServer::Request& req) {
    return req.target == "/icon.png" ? reply(200, png(2, 2)) : reply(200, doc);
  });
  eng::World w;
  auto recorderOwned = std::make_unique<eng::RecordingUrlOpener>();
  eng::RecordingUrlOpener& recorder = *recorderOwned;
  w.services().set<eng::UrlOpener>(std::move(recorderOwned));
  CaseClient one = addClient(w, server);
  eng::GameObject& b = one.button;
  RemoteController& client = one.client;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int after = 0; after < 5 && std::chrono::steady_clock::now() < until;) {
    one.frame();
    if (client.m_Load_Complete) ++after;  // a few offers once the icon is in
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(client.m_Load_Complete) << "the promotion was fetched with its icon";
  EXPECT_TRUE(recorder.requested().empty());
  EXPECT_EQ(w.services().require<eng::KeyValueStore>().getText("App_Link_Click", ""), "");
  return b.activeSelf();
}

// A promotion whose link the URL opener would refuse never shows its button: a tap would only
// store the promotion as opened and open nothing. The check is the opener's own.
TEST(RemoteControllerLinks, APromotionShowsItsButtonOnlyForALinkTheOpenerWouldOpen) {
  eng::log::setQuiet(true);
  EXPECT_TRUE(promotionShowsItsButton(kLink));
  const char* refused[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "data:text/html;base64,PHNjcmlwdD4=",
      "intent://scan/#Intent;scheme=zxing;end",
      "--help",
      "https://store.example/a\\nb",  // a newline in the link, as the document escapes it
      "https://",
      "https:///path",
      "store.example/tower",
      "https://store.example/a`reboot`",
      "https://store.example/a|sh",
      "https://store example/",
      "",
  };
  for (const char* link : refused) EXPECT_FALSE(promotionShowsItsButton(link)) << link;
  eng::log::setQuiet(false);
}

// ---- the whole game ----

TEST(RemoteControllerGame, WithoutAServerUrlTheDefaultsAreUsedAndNothingIsFetched) {
  eng::log::setQuiet(true);
  eng::log::Capture capture;
  test_support::GameWorld w;  // the shipped settings name no remote settings address
  w.startMain();
  w.frames(3);
  EXPECT_TRUE(capture.contains(kDefaults));
  EXPECT_TRUE(capture.contains("Keys in the configuration: 0"));
  EXPECT_FALSE(std::filesystem::exists(w.dataFolder / eng::kRemoteSettingsCacheFileName))
      << "nothing fetched";
  EXPECT_FALSE(w.at(test_support::kHome + "/Top_Bar/LinkGameButton").activeSelf());
  eng::log::setQuiet(false);
}

TEST(RemoteControllerGame, TheHomeScreenShowsTheLinkButtonFromTheServersPromotion) {
  eng::log::setQuiet(true);
  LoopbackHttpServer server([](auto&) { return reply(404, ""); });
  std::string doc = document(Promotion{}, server.url(""));
  server.setHandler([doc](const LoopbackHttpServer::Request& req) {
    return req.target == "/icon.png" ? reply(200, png(16, 16)) : reply(200, doc);
  });
  test_support::GameWorld::Setup setup;
  setup.settings = {"remote_settings_url=" + server.url("/config"), "remote_settings_timeout_seconds=2"};
  test_support::GameWorld w(setup);
  const std::string path = test_support::kHome + "/Top_Bar/LinkGameButton";
  eng::GameObject* button = w.find(path);
  ASSERT_NE(button, nullptr);
  w.startHome();
  EXPECT_FALSE(button->activeSelf());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!button->activeSelf() && std::chrono::steady_clock::now() < until) {
    w.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(button->activeSelf()) << "the game manager offered the button and the client showed it";
  auto* icon = button->getComponentInChildren<eng::RawImage>();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->texture, nullptr);
  EXPECT_EQ(icon->texture->width, 16);
  EXPECT_TRUE(std::filesystem::exists(w.dataFolder / eng::kRemoteSettingsCacheFileName));

  // Back from a mini-game: the main scene is built again with a hidden button of its own, and
  // the one client (its copy removed) shows that one without fetching again.
  RemoteController* client = RemoteController::Instance(w.world);
  w.tap(test_support::kHome + "/Games/ColorMatchButton");
  w.frames(2);
  ASSERT_NE(w.world.activeSceneIndex(), 0) << "the mini-game is on";
  w.world.loadScene(0);  // as the mini-game's back button does it
  w.frames(3);
  EXPECT_EQ(RemoteController::Instance(w.world), client);
  int clients = 0;
  for (eng::ObjectId id : w.world.roots())
    if (w.world.object(id)->name == "RemoteController") ++clients;
  EXPECT_EQ(clients, 1);
  button = w.find(path);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(server.requests().size(), 2u) << "one fetch and one icon for the whole run";

  // The player's finger on it (nothing else of the home screen covers it).
  w.tap(path);
  w.frames(3);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(w.urls.opened(), std::vector<std::string>{kLink});
  EXPECT_EQ(w.store.getText("App_Link_Click", ""), kAppId);
  eng::log::setQuiet(false);
}

}  // namespace
