/*
 * Moves a save and the files belonging to it into a folder beside it, first under a name ending in
 * .partial and then under the final one. setSaveAside() makes that folder, moveInto() fills it and
 * nameFinished() renames it; finishInterruptedSetAsides() finds leftover .partial folders and puts
 * them through the same last two steps. The folder names are the only record of progress, so their
 * prefix and suffix must stay the same between runs. Errors travel as text, and an empty string
 * means success.
 */
#include "platform/store/save_set_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/log/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPartial = ".partial";
constexpr const char* kLogSuffixes[] = {"-journal", "-shm", "-wal"};

// Counts in whole seconds, as in 20250102T030405Z, so two calls can give the same stamp; the -n in
// the folder names keeps those apart.
std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Looks at a symbolic link itself, not its target, so a dangling link still counts as taken.
bool pathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::string errnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// rename() that fails with EEXIST instead of replacing an existing target; 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two mean the flag or the call is not supported; other codes, EEXIST included, go to the
  // caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: check, then rename (the folder's lock keeps other copies
  // of the game out).
  if (pathTaken(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string prefixFor(const fs::path& save, SetAsideReason reason) {
  return save.filename().string() + (reason == SetAsideReason::Damaged ? ".damaged-" : ".unwritable-");
}

// Moves what belongs to the save into `into`: its log files, the pictures when it is damaged,
// and the save itself last. "" or the first error.
std::string moveInto(const fs::path& save, const fs::path& into, SetAsideReason reason,
                     const SavePictures& isPicture) {
  // A file that is not there counts as moved, which lets an interrupted move run again into the
  // same folder.
  auto move = [&](const fs::path& from) -> std::string {
    if (!pathTaken(from)) return "";
    if (int err = renameNoReplace(from, into / from.filename()))
      return "cannot move " + from.string() + " into " + into.string() + ": " + errnoText(err);
    return "";
  };
  for (const char* suffix : kLogSuffixes)
    if (std::string e = move(save.string() + suffix); !e.empty()) return e;
  if (reason == SetAsideReason::Damaged && isPicture) {
    std::error_code ec;
    // Listed first and moved afterwards, since moving files out during the iteration could change
    // what it still finds.
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(save.parent_path(), ec))
      if (isPicture(entry.path().filename().string())) pictures.push_back(entry.path());
    for (const fs::path& p : pictures)
      if (std::string e = move(p); !e.empty()) return e;
  }
  return move(save);
}

// Gives the finished folder its name: `target`, or with a -n after it when that is taken.
std::string nameFinished(const fs::path& partial, const fs::path& target, fs::path& named) {
  for (int n = 1; n < 1000; ++n) {
    named = n == 1 ? target : fs::path(target.string() + "-" + std::to_string(n));
    int err = renameNoReplace(partial, named);
    if (err == 0) return "";
    // A plain rename() may report a folder that already holds files as ENOTEMPTY, so both codes
    // mean the name is taken: after X come X-2, X-3 and so on up to X-999.
    if (err != EEXIST && err != ENOTEMPTY) return "cannot name " + partial.string() + ": " + errnoText(err);
  }
  return "cannot name " + partial.string() + ": too many set-aside saves";
}

}  // namespace

// A failure once the folder is made leaves it as .partial, for finishInterruptedSetAsides() to
// complete. Check `moved` rather than `folder`, which can hold a name that was tried in vain.
SetAsideResult setSaveAside(const fs::path& save, SetAsideReason reason, const SavePictures& isPicture) {
  SetAsideResult r;
  const std::string base = (save.parent_path() / prefixFor(save, reason)).string() + utcStamp();
  for (int n = 1; n < 1000; ++n) {
    const fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    const fs::path partial = target.string() + std::string(kPartial);
    if (pathTaken(target) || pathTaken(partial)) continue;
    if (::mkdir(partial.c_str(), 0755) != 0) {
      if (errno == EEXIST) continue;
      r.error = "cannot make " + partial.string() + ": " + errnoText(errno);
      return r;
    }
    r.error = moveInto(save, partial, reason, isPicture);
    if (r.error.empty()) r.error = nameFinished(partial, target, r.folder);
    r.moved = r.error.empty();
    return r;
  }
  r.error = "too many set-aside saves";
  return r;
}

void finishInterruptedSetAsides(const fs::path& save, const SavePictures& isPicture) {
  std::error_code ec;
  std::vector<fs::path> partials;
  for (const auto& entry : fs::directory_iterator(save.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(kPartial) && entry.is_directory(ec) &&
        (name.starts_with(prefixFor(save, SetAsideReason::Damaged)) ||
         name.starts_with(prefixFor(save, SetAsideReason::Unwritable))))
      partials.push_back(entry.path());
  }
  for (const fs::path& partial : partials) {
    const std::string name = partial.filename().string();
    // The reason is kept nowhere but in the name, and it decides whether the pictures move too.
    const SetAsideReason reason = name.starts_with(prefixFor(save, SetAsideReason::Damaged))
                                      ? SetAsideReason::Damaged
                                      : SetAsideReason::Unwritable;
    fs::path named;
    // With several folders left, the first to succeed takes the save and its log files; for later
    // ones their absence is no error.
    std::string error = moveInto(save, partial, reason, isPicture);
    if (error.empty())
      error =
          nameFinished(partial, partial.string().substr(0, partial.string().size() - kPartial.size()), named);
    if (error.empty())
      log::warning("finished setting the save aside in " + named.string() +
                   " (the game stopped while doing it)");
    else
      log::warning("cannot finish setting the save aside in " + partial.string() + ": " + error);
  }
}

}  // namespace eng
