/*
 * Sends each log line to stderr and to the registered sinks. info(), warning() and error() all go
 * through emit(), where the quiet and verbose flags decide about printing alone; the sinks get the
 * line either way. Sinks live in one mutex-guarded registry, and Capture is a sink that stores
 * lines in state shared with its callback.
 */
#include "platform/log/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng::log {
namespace {
struct Registry {
  std::mutex mutex;
  std::vector<std::pair<int, Sink>> sinks;
  int next = 1;
};
Registry& registry() {
  static Registry r;
  return r;
}
std::atomic<bool> gQuiet{false};
std::atomic<bool> gVerbose{true};
std::mutex gPrefixMutex;
std::string gPrefix;

void emit(Level level, std::string_view line) {
  if (!gQuiet.load() && (level != Level::Info || gVerbose.load())) {
    const char* kind = level == Level::Info ? "" : (level == Level::Warning ? "warning: " : "error: ");
    std::lock_guard lock(gPrefixMutex);
    // The view need not end in a NUL, hence the explicit length.
    std::fprintf(stderr, "%s%s%.*s\n", gPrefix.c_str(), kind, int(line.size()), line.data());
  }
  auto& r = registry();
  // Sinks are copied under the lock and called after it is released, so a sink may itself log, add
  // or remove sinks without deadlocking on the mutex.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(r.mutex);
    for (auto& [id, s] : r.sinks) sinks.push_back(s);
  }
  for (auto& s : sinks) s(level, line);
}
}  // namespace

void info(std::string_view line) {
  emit(Level::Info, line);
}
void warning(std::string_view line) {
  emit(Level::Warning, line);
}
void error(std::string_view line) {
  emit(Level::Error, line);
}

int addSink(Sink sink) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  int id = r.next++;
  r.sinks.push_back({id, std::move(sink)});
  return id;
}

void removeSink(int id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.sinks, [&](auto& p) { return p.first == id; });
}

void setQuiet(bool quiet) {
  gQuiet = quiet;
}
void setVerbose(bool verbose) {
  gVerbose = verbose;
}
void setPrefix(std::string prefix) {
  std::lock_guard lock(gPrefixMutex);
  gPrefix = std::move(prefix);
}

struct Capture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

Capture::Capture() : state_(std::make_shared<State>()) {
  auto st = state_;
  // The callback holds its own reference to the state: an emit() on another thread may have copied
  // this sink before removeSink() and still call it after the Capture is gone.
  id_ = addSink([st](Level, std::string_view line) {
    std::lock_guard lock(st->mutex);
    st->lines.emplace_back(line);
  });
}
Capture::~Capture() {
  removeSink(id_);
}

std::vector<std::string> Capture::lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool Capture::contains(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  for (auto& l : state_->lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace eng::log
