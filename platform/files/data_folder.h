#pragma once
// The player's data folder: the save (save.db), the pictures of created slimes and the other
// files the game keeps between runs. On Linux it follows the XDG base directories:
// $XDG_DATA_HOME/slimetoy, else $HOME/.local/share/slimetoy. The app's --data-dir replaces it.
#include <filesystem>
#include <string_view>

namespace eng {

inline constexpr std::string_view kDataFolderName = "slimetoy";

// The default folder from the given environment values (null or empty = unset). A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask. With neither value usable, the home folder
// comes from the password database, and as a last resort the current folder is used.
std::filesystem::path defaultDataFolder(const char* xdgDataHome, const char* home);
// The same, read from this process's environment.
std::filesystem::path defaultDataFolder();

// The folder for what the game can make again (the painted art): $XDG_CACHE_HOME/slimetoy,
// else $HOME/.cache/slimetoy, by the same rules as the data folder.
std::filesystem::path defaultCacheFolder(const char* xdgCacheHome, const char* home);
std::filesystem::path defaultCacheFolder();

// The folder to use: `explicitFolder` when not empty (made absolute), else the default. The
// folder is created when missing; a failure is logged and the path is still returned, so the
// store can fall back to memory and the game goes on.
std::filesystem::path resolveDataFolder(const std::filesystem::path& explicitFolder = {});

// Creates `folder` (and its parents) when missing. False, with a log line, when it cannot be
// created or something that is not a folder is in the way.
bool ensureFolder(const std::filesystem::path& folder);

}  // namespace eng
