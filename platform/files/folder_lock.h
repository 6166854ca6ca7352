#pragma once
// One game per data folder: an exclusive lock on "<folder>/save.lock" (flock), held as long as
// the FolderLock lives. A second copy of the game on the same folder is told so instead of
// writing the same save and pictures behind the first one's back.
//
// The lock is advisory and belongs to the open file, so it goes when the process ends however
// it ends (a kill included): there is never a stale lock to clean up. Two locks on one folder
// in the same process exclude each other too.
//
// Where locking is not available (a file system or platform without flock, or a folder the
// lock file cannot be made in: a read-only one, where the game keeps its changes in memory
// anyway) the game goes on unlocked, after one log line.
#include <chrono>
#include <filesystem>
#include <string>

namespace eng {

class FolderLock {
 public:
  enum class State {
    Held,         // this process has the folder to itself
    InUse,        // another process (or another lock in this one) holds it
    Unavailable,  // no lock here (see above); the game goes on without one
  };

  FolderLock() = default;
  // Tries for `wait` (0: once) to take the lock on `folder`, which must exist.
  static FolderLock acquire(const std::filesystem::path& folder,
                            std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // False only for InUse: the caller must not go on.
  bool mayProceed() const { return state_ != State::InUse; }
  const std::filesystem::path& file() const { return file_; }

  static constexpr const char* kFileName = "save.lock";

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::filesystem::path file_;
};

// What a copy of the game that finds the folder locked says (and the store command after its
// wait): "the game is already running on the data folder DIR; ...".
std::string folderInUseMessage(const std::filesystem::path& folder);

}  // namespace eng
