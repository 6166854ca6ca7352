#include "app/game_app.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>

#include "app/store_command.h"
#ifdef SLIME_HAVE_SDL
#include "platform/backend/sdl/sdl_platform.h"
#else
// Built without the window backend: the member that would hold it stays empty.
namespace eng::sdl {
class SdlPlatform {};
}  // namespace eng::sdl
#endif
#include "app/tree_format.h"
#include "platform/ads/ad_settings.h"
#include "platform/remote/image_download.h"
#include "platform/remote/remote_settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/web/browser_url_opener.h"
#endif
#include "platform/ads/local_ad_provider.h"
#include "platform/analytics/file_analytics.h"
#include "platform/backend/headless/headless_platform.h"
#include "platform/engine/engine_systems.h"
#include "platform/files/data_folder.h"
#include "platform/files/data_folder_service.h"
#include "platform/files/folder_lock.h"
#include "platform/log/log.h"
#include "platform/net/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/settings/settings.h"
#include "platform/store/key_value_store.h"
#include "platform/store/pending_writes.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_retry_system.h"
#include "platform/task/main_thread_queue.h"
#include "saved/diy_picture.h"

namespace game_app {

namespace {
// The game's screens are laid out for phones held upright, up to 16:9; a wider window (a
// desktop window, a tablet or a phone held sideways) shows them at that shape, centred.
constexpr double kWidestLayout = 9.0 / 16.0;
}  // namespace

std::filesystem::path resolveAssetsDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* env = std::getenv("SLIMETOY_ASSETS"); env && *env) {
    if (!fs::is_directory(env, ec))
      eng::log::warning(std::string("SLIMETOY_ASSETS is ") + env + ", which is not a folder");
    return env;
  }
#ifdef SLIME_ASSETS_DIR
  if (fs::is_directory(SLIME_ASSETS_DIR, ec)) return SLIME_ASSETS_DIR;
#endif
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside;
  }
  return fs::path("assets");
}

namespace {

// The cross-promotion's remote settings (cached in the data folder) and its icon download,
// configured from the settings; an empty remote_settings_url fetches nothing. Both finish on
// their HTTP workers; the remote controller brings the results to the main thread.
void installRemoteServices(eng::World& w, const std::filesystem::path& dataDir) {
  const eng::Settings& settings = w.services().require<eng::Settings>();
  eng::HttpRemoteSettingsConfig remote;
  remote.url = settings.getText("remote_settings_url");
  remote.cacheFile = dataDir / eng::kRemoteSettingsCacheFileName;
  remote.timeoutSeconds = settings.getReal("remote_settings_timeout_seconds", remote.timeoutSeconds);
  w.services().set<eng::RemoteSettingsService>(std::make_unique<eng::HttpRemoteSettings>(std::move(remote)));
  eng::HttpImageDownloaderConfig icon;
  icon.timeoutSeconds = settings.getReal("remote_icon_timeout_seconds", icon.timeoutSeconds);
  w.services().set<eng::ImageDownloader>(std::make_unique<eng::HttpImageDownloader>(std::move(icon)));
}

}  // namespace

eng::SqliteStoreSettings saveSettings(const Options& options) {
  return {.pendingFolder =
              options.pendingWritesDir.empty() ? eng::defaultPendingWritesFolder() : options.pendingWritesDir,
          .pictures = game::isPictureFileName};
}

GameApp::GameApp(Options options, std::ostream& out, std::ostream& err, ContentRegistrar registrar)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      registrar_(std::move(registrar)),
      world_(std::make_unique<eng::World>()) {}

GameApp::~GameApp() = default;

bool GameApp::start() {
  if (started_) return true;
  eng::World& w = *world_;

  uint64_t seed = 0;
  if (options_.seed) {
    seed = *options_.seed;
  } else {
    std::random_device device;
    seed = (uint64_t(device()) << 32) ^ device();
    eng::log::info("seed " + std::to_string(seed) + " (run with --seed " + std::to_string(seed) +
                   " to repeat it)");
  }
  w.random().setSeed(seed);
  eng::installEngineSystems(w);

  // The data folder first: a second copy of the game on it stops here, before a window opens.
  dataDir_ = eng::resolveDataFolder(options_.dataDir ? *options_.dataDir : std::filesystem::path{});
  folderLock_ = eng::FolderLock::acquire(dataDir_);
  if (!folderLock_.mayProceed()) {
    err_ << "slimetoy: " << eng::folderInUseMessage(dataDir_) << '\n';
    return false;
  }

  // The backend owns the screen size, so it comes before anything lays out UI.
  if (options_.headless) {
    int width = options_.width > 0 ? options_.width : eng::headless::kDefaultWidth;
    int height = options_.height > 0 ? options_.height : eng::headless::kDefaultHeight;
    headless_ = std::make_unique<eng::headless::HeadlessPlatform>(w, width, height);
  } else {
#ifdef SLIME_HAVE_SDL
    eng::sdl::PlatformSettings ps;
    ps.maxAspect = kWidestLayout;
    if (options_.width > 0) ps.window.width = options_.width;
    if (options_.height > 0) ps.window.height = options_.height;
    if (options_.script) {
      // A scripted run is a check: no vsync wait, and no multisample buffers (the software GL
      // driver leaks those when the context goes).
      ps.window.msaaSamples = 0;
      ps.window.vsync = false;
    }
    // SLIMETOY_GRAPHICS=full|light|auto: the drawing quality, else the one that suits the driver.
    if (const char* graphics = std::getenv("SLIMETOY_GRAPHICS"); graphics && *graphics) {
      if (auto choice = eng::sdl::parseQualityChoice(graphics))
        ps.quality = *choice;
      else
        eng::log::warning(std::string("SLIMETOY_GRAPHICS is ") + graphics +
                          "; it takes full, light or auto, so the driver decides");
    }
    ps.finishFrames = options_.stats;  // frame times whose GPU part is real
    if (adjustWindow_) adjustWindow_(ps);
    std::string why;
    window_ = eng::sdl::SdlPlatform::create(w, ps, &why);
    if (!window_) {
      err_ << "slimetoy: cannot open the game window: " << why << '\n';
      return false;
    }
#else
    err_ << "slimetoy: the window backend is not built into this binary; run with --headless\n";
    return false;
#endif
  }

  std::filesystem::path assets = resolveAssetsDir();
  w.resources().setAssetsDir(assets);

  auto settings = std::make_unique<eng::Settings>(eng::Settings::loadFile(assets / "settings.json"));
  // Only names the file has: a misspelt override would otherwise change nothing, silently.
  const std::vector<std::string> known = settings->names();
  for (const std::string& entry : options_.settings) {
    std::string why;
    const std::string name = entry.substr(0, entry.find('='));
    if (entry.find('=') != std::string::npos && !name.empty() && !settings->has(name)) {
      std::string list;
      for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
      err_ << "slimetoy: unknown setting '" << name << "' in --setting; the settings are: "
           << (list.empty() ? "(none: " + (assets / "settings.json").string() + " is missing)" : list)
           << '\n';
      startExitCode_ = kExitUsage;
      return false;
    }
    if (!settings->applyOverride(entry, &why)) {
      err_ << "slimetoy: " << why << '\n';
      startExitCode_ = kExitUsage;
      return false;
    }
  }
  w.services().set<eng::Settings>(std::move(settings));

  w.services().set<eng::KeyValueStore>(std::make_unique<eng::SqliteStore>(dataDir_, saveSettings(options_)));
  w.addSystem<eng::StoreRetrySystem>();
  // The painted art is kept in the player's cache folder, or beside the save of a --data-dir
  // run, which so leaves the player's cache alone (tests name a shared one of their own).
  const std::filesystem::path cache = !options_.cacheDir.empty() ? options_.cacheDir
                                      : options_.dataDir         ? dataDir_ / "cache"
                                                                 : eng::defaultCacheFolder();
  w.services().set<eng::DataFolder>(std::make_unique<eng::DataFolder>(eng::DataFolder{dataDir_, cache}));
  // Ads: the local provider stands in for the ad network; its events arrive on its own thread
  // and reach game state through the main-thread queue. Its clock comes before the queue so an
  // event due this frame is handled this frame.
  eng::AdSettings adSettings = eng::loadAdSettings(w.resources());
  adSettings.localProvider.mode = options_.ads;
  adProvider_ = std::make_shared<eng::LocalAdProvider>(adSettings.localProvider);
  mainQueue_ = std::make_shared<eng::MainThreadQueue>();
  w.services().borrow<eng::LocalAdProvider>(*adProvider_);
  w.services().borrow<eng::AdSdk>(*adProvider_);
  w.services().borrow<eng::MainThreadQueue>(*mainQueue_);
  w.services().set<eng::AdSettings>(std::make_unique<eng::AdSettings>(adSettings));
  w.services().set<eng::Analytics>(std::make_unique<eng::FileAnalytics>(eng::FileAnalyticsSettings{
      .file = dataDir_ / eng::kAnalyticsFileName,
      .endpoint = w.services().require<eng::Settings>().getText("analytics_url")}));
#ifdef __EMSCRIPTEN__
  w.services().set<eng::UrlOpener>(std::make_unique<eng::web::BrowserUrlOpener>());
#else
  w.services().set<eng::UrlOpener>(std::make_unique<eng::DesktopUrlOpener>());
#endif
  installRemoteServices(w, dataDir_);
  w.addSystem<eng::LocalAdClockSystem>(adProvider_);
  w.addSystem<eng::MainThreadQueueSystem>(mainQueue_);

  registrar_(w);
  if (w.sceneCount() == 0) {
    err_ << "slimetoy: no scene is registered; content::registerGame must register the main scene first\n";
    return false;
  }
  w.loadSceneNow(0);
  started_ = true;
  return true;
}

void GameApp::step() {
  if (headless_) {
    const auto started = std::chrono::steady_clock::now();
    headless_->step();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    headlessFrames_.add({.gameMs = took.count()});
  }
#ifdef SLIME_HAVE_SDL
  if (window_) window_->frame(eng::headless::kFrameSeconds);
#endif
  ++framesRun_;
}

bool GameApp::stopped() const {
  if (world_->quitRequested() || stopRequested()) return true;
  return options_.frames && int64_t(framesRun_) >= *options_.frames;
}

bool GameApp::screenshot(const std::filesystem::path& file, std::string& error) {
#ifdef SLIME_HAVE_SDL
  if (window_) {
    if (window_->saveScreenshot(file.string(), &error)) return true;
    if (error.empty()) error = "could not write " + file.string();
    return false;
  }
#endif
  (void)file;
  error = "screenshots need the window backend; this run is --headless";
  return false;
}

const eng::FrameStats& GameApp::frameStats() const {
#ifdef SLIME_HAVE_SDL
  if (window_) return window_->frameStats();
#endif
  return headlessFrames_;
}

void GameApp::printExitReports() {
  if (options_.stats) out_ << formatSummary(frameStats().summary()) << '\n';
  if (options_.tree) writeTree(*world_, out_);
  if (options_.dumpStore) {
    auto* store = world_->services().get<eng::KeyValueStore>();
    out_ << eng::formatStoreJson(store ? store->entries() : std::vector<eng::StoreEntry>{}) << '\n';
  }
  out_.flush();
}

int GameApp::runHeadless() {
  if (!options_.headless) {
    err_ << "slimetoy: GameApp::runHeadless needs Options::headless\n";
    return kExitFailure;
  }
  return run();
}

int GameApp::run() {
  // A malformed script fails before the game starts.
  ParsedScript script;
  if (options_.script) {
    std::ifstream in(*options_.script, std::ios::binary);
    if (!in) {
      err_ << "slimetoy: cannot read script " << options_.script->string() << '\n';
      return kExitFailure;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = parseScript(text.str());
    if (script.error) {
      err_ << options_.script->string() << ":" << script.error->line << ": " << script.error->message << '\n';
      return kExitFailure;
    }
  }
  if (!start()) return startExitCode_;

  int code = 0;
  if (options_.script) {
#ifdef SLIME_HAVE_SDL
    // A scripted window run plays on the same fixed clock as headless; only the script moves it.
    if (window_) window_->setPlayerInput(false);
#endif
    ScriptRunner runner(*this, out_);
    if (auto failure = runner.run(script.commands)) {
      err_ << options_.script->string() << ":" << failure->line << ": " << failure->message << '\n';
      code = kExitFailure;
    } else if (runner.stoppedAtLine() > 0) {
      eng::log::info("the run stopped after " + std::to_string(framesRun_) + " frames, before line " +
                     std::to_string(runner.stoppedAtLine()) + " of " + options_.script->string());
    }
  } else if (headless_) {
    while (!stopped()) step();
  } else {
#ifdef SLIME_HAVE_SDL
    // Ctrl-C and SIGTERM close the window after the frame, as closing it by hand does.
    framesRun_ += uint64_t(window_->run({.maxFrames = options_.frames ? int(*options_.frames) : -1,
                                         .beforeFrame = [](eng::World&) { return !stopRequested(); }}));
#endif
  }
  if (options_.screenshot && code == 0) {
    std::string why;
    if (!screenshot(*options_.screenshot, why)) {
      err_ << "slimetoy: " << why << '\n';
      code = kExitFailure;
    }
  }
  printExitReports();
  return code;
}

int runWindow(const Options& options, std::ostream& out, std::ostream& err) {
#ifdef SLIME_HAVE_SDL
  GameApp app(options, out, err);
  return app.run();
#else
  (void)options;
  (void)out;
  err << "slimetoy: the window backend is not built into this binary; run with --headless\n";
  return kExitFailure;
#endif
}

}  // namespace game_app
