// Start-up to the first frame, headless: the game binary run as a player would start it
// (`slimetoy --headless --frames 1 --data-dir DIR`), timed from the spawn to its exit (so the
// figure includes loading the program and ending it).
//   BM_FirstStart   a new data folder every time: the art is painted and stored in DIR/cache
//   BM_SecondStart  the same data folder again: the art comes from the cache
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool runGame(const fs::path& dataDir) {
  std::vector<std::string> words = {SLIME_APP_BINARY, "--headless", "--frames",   "1",
                                    "--seed",         "1",          "--data-dir", dataDir.string()};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

fs::path scratch(const char* what) {
  return fs::temp_directory_path() /
         ("slimetoy_bench_start_" + std::string(what) + std::to_string(::getpid()));
}

void BM_FirstStart(benchmark::State& state) {
  const fs::path dir = scratch("first");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
    if (!runGame(dir)) return state.SkipWithError("the game did not run");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SecondStart(benchmark::State& state) {
  const fs::path dir = scratch("second");
  fs::remove_all(dir);
  if (!runGame(dir)) return state.SkipWithError("the game did not run");
  for (auto _ : state)
    if (!runGame(dir)) return state.SkipWithError("the game did not run");
  fs::remove_all(dir);
}
BENCHMARK(BM_SecondStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
