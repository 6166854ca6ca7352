#pragma once
// One run of the game: builds the world with its services, asks the content layer to register
// the scenes and templates, loads the first scene of the build and drives frames.
//
// Start-up order (services exist before any scene object wakes):
//   random seed -> data folder and its lock -> screen size (the backend) -> assets folder -> Settings ->
//   store -> local ad settings -> content::registerGame -> build index 0.
//
// The headless run advances the fixed 1/60 s clock until --frames is reached, the script has
// run its last line, the game quits, or requestStop() is called; then prints --tree and
// --dump-store. Tests use GameApp the same way, with a content registrar of their own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/command_line.h"
#include "app/script_runner.h"
#include "content/content.h"
#include "platform/files/folder_lock.h"
#include "platform/store/sqlite_store.h"
#include "platform/time/frame_stats.h"

namespace eng {
class World;
class LocalAdProvider;
class MainThreadQueue;
namespace headless {
class HeadlessPlatform;
}
namespace sdl {
class SdlPlatform;
struct PlatformSettings;
}  // namespace sdl
}  // namespace eng

namespace game_app {

using ContentRegistrar = std::function<void(eng::World&)>;

// The assets folder: $SLIMETOY_ASSETS when set; else the source tree's assets/ (SLIME_ASSETS_DIR,
// set by content/CMakeLists.txt) when it exists; else assets/ next to the executable when it
// exists; else ./assets.
std::filesystem::path resolveAssetsDir();

// How the game opens its save: waiting writes kept in the runtime folder (or the options'
// folder), pictures taken along when a damaged save is set aside.
eng::SqliteStoreSettings saveSettings(const Options& options);

class GameApp : public ScriptHost {
 public:
  GameApp(Options options, std::ostream& out, std::ostream& err,
          ContentRegistrar registrar = content::registerGame);
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Builds the world and loads build index 0. False, with the reason on `err`, when the game
  // cannot start (a bad or unknown setting override, no window, the data folder in use by
  // another copy of the game, no scene registered).
  bool start();
  // The whole run (start included) and its exit code: headless, or in the window.
  int run();
  int runHeadless();
  // Changes the window's settings just before it opens (benchmarks and tests choosing the
  // drawing quality); call before start().
  void adjustWindow(std::function<void(eng::sdl::PlatformSettings&)> adjust) {
    adjustWindow_ = std::move(adjust);
  }
  eng::sdl::SdlPlatform* window() { return window_.get(); }  // null when headless
  // What --stats, --tree and --dump-store ask for, to `out`.
  void printExitReports();
  // The frames so far: the window's (with their parts) or the headless steps'.
  const eng::FrameStats& frameStats() const;

  // ScriptHost
  eng::World& world() override { return *world_; }
  void step() override;
  bool stopped() const override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;

  const Options& options() const { return options_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  uint64_t framesRun() const { return framesRun_; }

 private:
  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  ContentRegistrar registrar_;
  std::filesystem::path dataDir_;
  eng::FolderLock folderLock_;  // held until the world (and its store) is gone
  // Services the world borrows: declared before the world so they outlive it.
  std::shared_ptr<eng::LocalAdProvider> adProvider_;
  std::shared_ptr<eng::MainThreadQueue> mainQueue_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::headless::HeadlessPlatform> headless_;
  std::unique_ptr<eng::sdl::SdlPlatform> window_;  // the window run; destroyed before the world
  std::function<void(eng::sdl::PlatformSettings&)> adjustWindow_;
  eng::FrameStats headlessFrames_;
  uint64_t framesRun_ = 0;
  bool started_ = false;
  int startExitCode_ = kExitFailure;  // what run() returns when start() fails
};

// The windowed run (real time and input, or a script on the fixed clock).
int runWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace game_app
