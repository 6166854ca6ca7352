#pragma once
// A program started as a child process, for tests of what only a separate process shows (a
// kill, a signal, a second copy of the game): its stdout and stderr are collected while it
// runs, and the test can wait for text, send a signal, or wait for its exit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // `env` entries ("NAME=VALUE") replace or add to this process's environment for the child;
  // "-NAME" removes NAME.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env = {}) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = mergedEnvironment(env);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    spawned_ = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    if (!spawned_) pid_ = -1;
  }
  ~ChildProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      waitExit(std::chrono::seconds(10));
    }
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return spawned_; }
  pid_t pid() const { return pid_; }
  void signal(int sig) const {
    if (pid_ > 0 && !exited_) ::kill(pid_, sig);
  }

  // Reads output until `text` shows in stdout or stderr, the child exits, or `limit` passes.
  bool waitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (out_.find(text) == std::string::npos && err_.find(text) == std::string::npos) {
      if (Clock::now() >= until || !readSome(until)) return false;
    }
    return true;
  }

  // The exit code, 128 + the signal for a child a signal ended, or -1 when it is still running
  // after `limit` (it is then killed).
  int waitExit(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (readSome(until)) {
    }
    int status = 0;
    for (;;) {
      pid_t r = wait4(pid_, &status, WNOHANG, &usage_);
      if (r == pid_) break;
      if (Clock::now() >= until) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        exited_ = true;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // The child's peak resident memory in KiB, once it has exited.
  long peakMemoryKiB() const { return usage_.ru_maxrss; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  static std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& c : changes) {
      const bool remove = !c.empty() && c[0] == '-';
      const std::string name = remove ? c.substr(1) : c.substr(0, c.find('='));
      std::erase_if(env,
                    [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
      if (!remove) env.push_back(c);
    }
    return env;
  }

  // False once both pipes are closed (the child is gone) or the time is up.
  bool readSome(Clock::time_point until) {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    int open = (outFd_ >= 0) + (errFd_ >= 0);
    if (open == 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    if (poll(fds, 2, int(std::min<long long>(left, 100))) <= 0) return true;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? out_ : err_).append(buf, size_t(n));
      } else {
        close(fds[i].fd);
        (i == 0 ? outFd_ : errFd_) = -1;
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  bool spawned_ = false;
  bool exited_ = false;
  int outFd_ = -1, errFd_ = -1;
  struct rusage usage_ {};
  std::string out_, err_;
};

}  // namespace test_support
