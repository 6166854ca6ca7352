#pragma once
// Setting a save aside: a damaged save.db (or one that can be read but not written) is moved,
// with its -wal, -shm and -journal files, into a folder of its own next to it,
//   <data folder>/save.db.damaged-<UTC time>[-n]/      a damaged save, with its pictures
//   <data folder>/save.db.unwritable-<UTC time>[-n]/   one whose values went on in a new save
// so nothing of it is lost and a support person finds it whole. A damaged save takes the
// pictures of its slimes along (the files `isPicture` picks): the new, empty save numbers its
// slimes from 0 again and must not write over them. An unwritable save leaves them where they
// are, since its slimes go on in the new save.
//
// Crash safety: the files go into "<folder name>.partial" first, the save itself last, and the
// folder gets its final name when all are in. A kill midway leaves a .partial folder, and
// finishInterruptedSetAsides() (run before the save is opened) moves the rest in and names it:
// a save's log never ends up apart from the save, and nothing of it is deleted.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class SetAsideReason { Damaged, Unwritable };

// Which files of the data folder belong to the save's slimes ("0.jpg", ...); may be empty.
using SavePictures = std::function<bool(std::string_view fileName)>;

struct SetAsideResult {
  bool moved = false;
  std::filesystem::path folder;  // where it went
  std::string error;             // why not
};

SetAsideResult setSaveAside(const std::filesystem::path& save, SetAsideReason reason,
                            const SavePictures& isPicture);

// Completes every set-aside of `save` that a kill interrupted.
void finishInterruptedSetAsides(const std::filesystem::path& save, const SavePictures& isPicture);

}  // namespace eng
