#pragma once
// Copies the save's write-ahead log back into the database file on a thread of its own, so
// that a checkpoint (reads of the log, writes and syncs of the database file) never lands on
// the thread that writes the store. The writing connection has its automatic checkpoints
// turned off; this thread opens its own connection and runs a PASSIVE checkpoint, which never
// waits for the writer and never makes the writer wait, once enough writes have piled up or
// when the interval has passed since the last checkpoint with writes pending.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace eng {

struct WalCheckpointerSettings {
  int afterWrites = 1000;                    // wake once this many writes are waiting
  std::chrono::milliseconds interval{1000};  // and at the latest this long after a write
  bool fullSync = false;                     // sync mode of the checkpoint's own connection
};

class WalCheckpointer {
 public:
  WalCheckpointer(std::filesystem::path database, WalCheckpointerSettings settings);
  // Stops and joins the thread; a checkpoint in progress is finished first.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Called by the writer after each committed write; cheap (a lock, a counter, sometimes a
  // wake-up), never waits for a checkpoint.
  void noteWrite();
  // Checkpoints that ran to completion (every frame of the log copied back).
  int completedCheckpoints() const;

 private:
  void run();

  const std::filesystem::path database_;
  const WalCheckpointerSettings settings_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  int pendingWrites_ = 0;
  int completed_ = 0;
  bool stop_ = false;
  std::thread thread_;  // last: starts after every other member is ready
};

}  // namespace eng
