#pragma once
// The whole game, headless, on a fresh data folder, for tests that play one of tests/scripts/
// in it and then look at the game. Change `options` (or write to the save in `data`) before
// the game starts; failure messages print log().
#include <memory>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace test_support {

class ScriptGame {
 public:
  ScriptGame() : options(headlessGame(data.path())) {}

  // Starts the game: false, with the reason in err, when it cannot.
  bool start() {
    app_ = std::make_unique<game_app::GameApp>(options, out, err);
    return app_->start();
  }
  // Plays tests/scripts/<script> in the started game: 0, or 1 with "FILE:LINE: message" in err.
  int run(const std::string& script) { return game_app::runScriptFile(scriptPath(script), *app_, out, err); }
  // The whole run as `slimetoy --headless --script` makes it, start included: its exit code.
  int runAsCommandLine(const std::string& script) {
    options.script = scriptPath(script);
    app_ = std::make_unique<game_app::GameApp>(options, out, err);
    return app_->runHeadless();
  }

  game_app::GameApp& app() { return *app_; }
  eng::World& world() { return app_->world(); }
  // What the game printed: the errors, then the output.
  std::string log() const { return err.str() + out.str(); }

  TempFolder data;
  game_app::Options options;
  std::ostringstream out, err;

 private:
  std::unique_ptr<game_app::GameApp> app_;  // last, so it goes before the streams and the folder
};

}  // namespace test_support
