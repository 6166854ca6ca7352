// A killed game process loses no coin: a child process changes "Key_Coin" 5,000 times and
// reports each value once its set has returned; the test kills it (SIGKILL) at random moments
// and then opens the save, which must hold the last reported value or the one being written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 5000;
constexpr int kRuns = 20;
const char* const kChild = SLIME_TEST_BINARY_DIR "/tests/store_crash_child";

struct ChildRun {
  int lastReported = 0;  // 0: nothing reported yet
  bool killed = false;
  bool exitedCleanly = false;
  Clock::duration took{};
};

// Runs the child on `folder`, reading its reports, and kills it after `killAfter` (never, when
// it finishes first or `killAfter` is max()).
ChildRun runChild(const fs::path& folder, Clock::duration killAfter) {
  ChildRun r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string folderArg = folder.string();
  char* argv[] = {const_cast<char*>(kChild), folderArg.data(), nullptr};
  pid_t pid = -1;
  const auto start = Clock::now();
  int spawned = posix_spawn(&pid, kChild, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    ADD_FAILURE() << "cannot start " << kChild << ": " << std::strerror(spawned);
    return r;
  }

  std::string pending;  // an incomplete last line is a report that was not finished
  auto consume = [&](const char* data, ssize_t n) {
    pending.append(data, static_cast<size_t>(n));
    size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      r.lastReported = std::stoi(pending.substr(0, nl));
      pending.erase(0, nl + 1);
    }
  };
  const auto deadline = killAfter == Clock::duration::max() ? Clock::time_point::max() : start + killAfter;
  char buf[4096];
  bool eof = false;
  while (!eof) {
    auto now = Clock::now();
    if (now >= deadline) break;
    int waitMs = deadline == Clock::time_point::max()
                     ? 100
                     : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, waitMs) > 0) {
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0)
        eof = true;
      else
        consume(buf, n);
    }
  }
  if (!eof) kill(pid, SIGKILL);
  // Whatever the child wrote before it died is still in the pipe.
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) consume(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.took = Clock::now() - start;
  r.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return r;
}

bool hasDamagedCopy(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find("damaged") != std::string::npos) return true;
  return false;
}

TEST(StoreCrashTest, AKilledProcessLosesNoReportedWrite) {
  test_support::TempFolder tmp;
  // The first run goes to the end and shows how long the child needs on this machine.
  ChildRun full = runChild(tmp / "full", Clock::duration::max());
  ASSERT_TRUE(full.exitedCleanly) << "the child failed on its own";
  ASSERT_EQ(full.lastReported, kWrites);
  EXPECT_EQ(eng::SqliteStore(tmp / "full").getInt("Key_Coin"), kWrites);
  // Kill times spread over the whole run, start-up (opening the save) included; capped so the
  // test stays short on slow builds.
  const auto window = std::min<Clock::duration>(full.took, std::chrono::seconds(1));

  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::uniform_int_distribution<long long> at(
      0, std::chrono::duration_cast<std::chrono::microseconds>(window).count());
  int killedMidway = 0;
  for (int run = 1; run < kRuns; ++run) {
    const fs::path folder = tmp / ("run" + std::to_string(run));
    fs::create_directory(folder);  // a kill may come before the child has made it
    ChildRun r = runChild(folder, std::chrono::microseconds(at(rng)));
    SCOPED_TRACE("run " + std::to_string(run) + ", last reported " + std::to_string(r.lastReported));
    if (r.killed && r.lastReported > 0 && r.lastReported < kWrites) ++killedMidway;
    if (!r.killed) {
      EXPECT_TRUE(r.exitedCleanly);
    }

    eng::SqliteStore store(folder);
    ASSERT_TRUE(store.persistent());
    const int coins = store.getInt("Key_Coin");
    // The reported write is there; the one in flight at the kill may or may not be.
    EXPECT_GE(coins, r.lastReported);
    EXPECT_LE(coins, std::min(r.lastReported + 1, kWrites));
    EXPECT_FALSE(hasDamagedCopy(folder)) << "a kill must never make the save look damaged";
  }
  RecordProperty("full_run_ms",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(full.took).count()));
  RecordProperty("killed_midway", killedMidway);
  // The check above means little unless most kills land while the child is writing.
  EXPECT_GE(killedMidway, kRuns / 4);
}

}  // namespace
