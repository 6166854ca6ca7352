#pragma once
// Writing a whole file at once, replacing any file of that name.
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

// Reads a whole file. False with the reason in `why` when it cannot be opened or read.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why = nullptr);

}  // namespace eng
