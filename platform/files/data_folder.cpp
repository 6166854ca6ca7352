/*
 * Chooses the data and cache folders from environment values and creates a folder on request. Both
 * choices go through xdgFolder(), which creates nothing; resolveDataFolder() takes an explicit or
 * default path, makes it absolute and hands it to ensureFolder().
 */
#include "platform/files/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

bool usable(const char* value) {
  return value != nullptr && value[0] != '\0';
}

fs::path homeFromPasswordDatabase() {
  // getpwuid_r keeps this safe when another thread looks up users at the same time.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fixed size. The strings in entry
  // point into this buffer, so the folder must be copied into the returned path before the buffer
  // goes.
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // A user with no entry gives 0 with found still null, so both are checked.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      usable(found->pw_dir))
    return found->pw_dir;
  return {};
}

// $XDG_..._HOME/slimetoy, else ~/<fallback>/slimetoy, else ./slimetoy.
fs::path xdgFolder(const char* xdgHome, const char* home, const fs::path& fallback, const char* what) {
  // With XDG_DATA_HOME "data" and HOME "/home/me", the relative value is skipped and the result is
  // /home/me/.local/share/slimetoy.
  if (usable(xdgHome) && fs::path(xdgHome).is_absolute()) return fs::path(xdgHome) / kDataFolderName;
  fs::path homeFolder = usable(home) ? fs::path(home) : homeFromPasswordDatabase();
  if (!homeFolder.empty()) return homeFolder / fallback / kDataFolderName;
  std::error_code ec;
  // If this fails, here is empty and the result is the relative path "slimetoy".
  fs::path here = fs::current_path(ec);
  log::warning(std::string("no home folder is known (HOME is not set); keeping the ") + what + " in " +
               (here / kDataFolderName).string());
  return here / kDataFolderName;
}

}  // namespace

fs::path defaultDataFolder(const char* xdgDataHome, const char* home) {
  return xdgFolder(xdgDataHome, home, fs::path(".local") / "share", "data");
}

fs::path defaultDataFolder() {
  return defaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path defaultCacheFolder(const char* xdgCacheHome, const char* home) {
  return xdgFolder(xdgCacheHome, home, ".cache", "cache");
}

fs::path defaultCacheFolder() {
  return defaultCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

bool ensureFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  bool created = fs::create_directories(folder, ec);
  std::error_code statError;
  // create_directories returns false without an error when the folder already exists, as when
  // another process has just made it, so the folder is looked at again. The separate statError
  // keeps ec intact for the log line.
  if (created || (!ec && fs::is_directory(folder, statError))) return true;
  log::warning("cannot create the data folder " + folder.string() + ": " +
               (ec ? ec.message() : std::string("something that is not a folder is in the way")));
  return false;
}

fs::path resolveDataFolder(const fs::path& explicitFolder) {
  fs::path folder = explicitFolder.empty() ? defaultDataFolder() : explicitFolder;
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  // Normalizing works on the text alone: "/home/me/a/../b" becomes "/home/me/b" without following
  // links. If absolute() fails, the path stays as given.
  if (!ec) folder = absolute.lexically_normal();
  ensureFolder(folder);
  return folder;
}

}  // namespace eng
