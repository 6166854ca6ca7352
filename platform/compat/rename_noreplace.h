// renameat2 and RENAME_NOREPLACE for the browser build, whose C library has neither. It
// answers EINVAL, as Linux does on a file system without the flag, so the caller takes its
// own fallback (check that the target is free, then rename). The web build puts this before
// the sources that use it (platform/CMakeLists.txt).
#pragma once
#include <errno.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
static inline int renameat2(int, const char*, int, const char*, unsigned) {
  errno = EINVAL;
  return -1;
}
#endif
