#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/log/log.h"

namespace {
extern "C" void onStopSignal(int sig) {
  game_app::requestStop();
  std::signal(sig, SIG_DFL);  // a second Ctrl-C ends the process at once
}
}  // namespace

int main(int argc, char** argv) {
  // Ctrl-C ends a run (headless or in the window) after its frame: the save is closed as usual
  // and --tree and --dump-store still print.
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  eng::log::setPrefix("slimetoy: ");
  std::vector<std::string> args(argv + 1, argv + argc);
  return game_app::runMain(args, std::cout, std::cerr);
}
