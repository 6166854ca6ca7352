#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/log/log.h"

namespace eng {

FolderLock FolderLock::acquire(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  FolderLock lock;
  lock.file_ = folder / kFileName;
#if defined(__EMSCRIPTEN__)
  // One page, one game: the browser's storage has no second writer to keep out.
  (void)wait;
  return lock;
#else
  lock.fd_ = ::open(lock.file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder that already has the file: a lock needs no write access.
  if (lock.fd_ < 0) lock.fd_ = ::open(lock.file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (lock.fd_ < 0) {
    log::info("no lock on the data folder " + folder.string() + " (" + std::strerror(errno) +
              "); going on without one");
    return lock;
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
      lock.state_ = State::Held;
      return lock;
    }
    const int err = errno;
    if (err != EWOULDBLOCK && err != EINTR) {
      // ENOLCK, EINVAL, EOPNOTSUPP: this file system keeps no locks.
      log::info("no lock on the data folder " + folder.string() + " (" + std::strerror(err) +
                "); going on without one");
      ::close(lock.fd_);
      lock.fd_ = -1;
      return lock;
    }
    if (err == EWOULDBLOCK && std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(lock.fd_);
  lock.fd_ = -1;
  lock.state_ = State::InUse;
  return lock;
#endif
}

FolderLock::~FolderLock() {
  // Closing the file lets the lock go; the file stays for the next run.
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), file_(std::move(other.file_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = other.state_;
    file_ = std::move(other.file_);
  }
  return *this;
}

std::string folderInUseMessage(const std::filesystem::path& folder) {
  return "the game is already running on the data folder " + folder.string() +
         "; close it first, or give this one another folder with --data-dir";
}

}  // namespace eng
