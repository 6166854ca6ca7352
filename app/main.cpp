#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {
extern "C" void onStopSignal(int sig) {
  game_app::requestStop();
  std::signal(sig, SIG_DFL);  // a second Ctrl-C ends the process at once
}
}  // namespace

int main(int argc, char** argv) {
  // Ctrl-C ends a headless run after its frame, so --tree and --dump-store still print.
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  std::vector<std::string> args(argv + 1, argv + argc);
  return game_app::runMain(args, std::cout, std::cerr);
}
