#include "platform/files/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace {

// The error a WriteFault injects, 0 when none is alive.
std::atomic<int> injectedError{0};

std::string systemMessage(int error) {
  return std::generic_category().message(error);
}

// Writes everything to an open descriptor; the errno of the failure, or 0.
int writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than offered: after 4000 of 10000, the next call starts at offset
    // 4000 with 6000 left.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += size_t(n);
  }
  return 0;
}

}  // namespace

std::string writeFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return ec.message();
  }
  if (fs::is_directory(path, ec)) return systemMessage(EISDIR);

  // A name of this process's own: two processes replacing the same file (two games sharing a
  // cache folder) never write into one another's half-written copy.
  fs::path temp = path;
  temp += ".part" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return systemMessage(errno);
  int error = injectedError.load(std::memory_order_relaxed);
  if (error == 0) error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return systemMessage(error);
  }
  return {};
}

WriteFault::WriteFault(int error) {
  injectedError.store(error, std::memory_order_relaxed);
}

WriteFault::~WriteFault() {
  injectedError.store(0, std::memory_order_relaxed);
}

bool readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    if (why) *why = systemMessage(EISDIR);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = systemMessage(errno ? errno : ENOENT);
    return false;
  }
  // One read of the size the file has (the painted-art cache reads a hundred files of a quarter
  // of a megabyte at every start); byte by byte for what has no size (a pipe).
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0 && in) {
    bytes.resize(size_t(size));
    in.read(bytes.data(), size);
    bytes.resize(size_t(in.gcount()));
    if (in.eof() && !in.bad()) in.clear();  // the file shrank meanwhile: what was there is read
  } else {
    in.clear();
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (in.bad()) {
    if (why) *why = "read error";
    return false;
  }
  return true;
}

}  // namespace eng
