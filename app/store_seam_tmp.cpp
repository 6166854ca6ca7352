// TEMPORARY, deleted when the store branch is merged: see app/store_seam_tmp.h.
#include "app/store_seam_tmp.h"

#include <cstdlib>
#include <ostream>

#include "platform/store/memory_store.h"

namespace game_app {

// The arguments are not looked at, so even a malformed command returns 1 rather than a usage
// error.
int runStoreCommand(const std::vector<std::string>&, const std::filesystem::path& dataDir, std::ostream&,
                    std::ostream& err) {
  err << "slimetoy store: the save store is not built into this binary yet; nothing was read from or written "
         "to "
      << dataDir.string() << '\n';
  return 1;
}

namespace tmp {

// The folder is ignored, and each call makes a separate store owned by the caller.
std::unique_ptr<eng::KeyValueStore> openGameStore(const std::filesystem::path&) {
  return std::make_unique<eng::MemoryStore>();
}

std::filesystem::path defaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over: with XDG_DATA_HOME=data and HOME=/home/u the result is
  // /home/u/.local/share/slimetoy.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "slimetoy";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "slimetoy";
  return std::filesystem::current_path() / "slimetoy-data";
}

}  // namespace tmp
}  // namespace game_app
