#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace eng {

WalCheckpointer::WalCheckpointer(std::filesystem::path database, WalCheckpointerSettings settings)
    : database_(std::move(database)), settings_(settings), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WalCheckpointer::noteWrite() {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    wake = ++pendingWrites_ == settings_.afterWrites;
  }
  if (wake) wake_.notify_one();
}

int WalCheckpointer::completedCheckpoints() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

void WalCheckpointer::run() {
  sqlite3* db = nullptr;
  // No CREATE flag: the writer made the file; this connection only ever copies pages back.
  int rc = sqlite3_open_v2(database_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    log::warning("the save's background checkpoints cannot start (" + std::string(sqlite3_errstr(rc)) +
                 "); the log is copied back when the game closes");
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db, settings_.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
               nullptr, nullptr);

  std::unique_lock lock(mutex_);
  bool failing = false;
  while (!stop_) {
    wake_.wait_for(lock, settings_.interval,
                   [this] { return stop_ || pendingWrites_ >= settings_.afterWrites; });
    // On stop the writer's own close copies back whatever is left, so there is no last run here.
    if (stop_ || pendingWrites_ == 0) continue;
    pendingWrites_ = 0;
    lock.unlock();
    int logFrames = -1;
    int copiedFrames = -1;
    rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    lock.lock();
    if (rc == SQLITE_OK && logFrames == copiedFrames) {
      ++completed_;
    } else if (rc == SQLITE_OK) {
      // A reader still needed older frames; try the rest at the next interval.
      pendingWrites_ = std::max(pendingWrites_, 1);
    } else if (rc != SQLITE_BUSY) {
      // BUSY means another process is checkpointing; anything else (a full disk) is worth a
      // line, once, and another try at the next interval: the log keeps every write meanwhile.
      if (!failing) log::warning("a checkpoint of the save failed: " + std::string(sqlite3_errmsg(db)));
      failing = true;
      pendingWrites_ = std::max(pendingWrites_, 1);
    }
    if (rc == SQLITE_OK) failing = false;
  }
  lock.unlock();
  sqlite3_close(db);
}

}  // namespace eng
