#pragma once
// Writing a whole file at once, replacing any file of that name.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace eng {

// Writes `bytes` to `path`, creating its folder (and parents) when missing. The bytes go to a
// temporary file beside it that is then renamed over `path`, so a failed write never leaves a
// half-written file under the final name. Returns "" on success, otherwise the reason (the
// system's message), and logs nothing: the caller decides what to tell.
std::string writeFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// For tests: while a WriteFault is alive, every writeFileReplacing fails with `error` (ENOSPC,
// the full disk, by default) where the bytes go into the temporary file, as a full disk fails
// it; the temporary file is removed and the file under the final name is left as it was.
// Faults do not nest; the last one made wins until it goes.
class WriteFault {
 public:
  explicit WriteFault(int error = ENOSPC);
  ~WriteFault();
  WriteFault(const WriteFault&) = delete;
  WriteFault& operator=(const WriteFault&) = delete;
};

// Reads a whole file. False with the reason in `why` when it cannot be opened or read.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why = nullptr);

}  // namespace eng
