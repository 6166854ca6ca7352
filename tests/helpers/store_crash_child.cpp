// Started by the crash-safety test: opens the save in the folder given as the first argument
// and changes the coin balance ("Key_Coin" = 1, 2, ... up to the count, 5000 unless a second
// argument says otherwise). After each set returns it writes the value to stdout with one
// unbuffered write, so whatever the test has read is a value the store said it had written
// when the test kills this process.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files/data_folder.h"
#include "platform/store/sqlite_store.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_crash_child FOLDER [COUNT]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 5000;
  eng::SqliteStore store(eng::resolveDataFolder(argv[1]));
  if (!store.persistent()) return 3;
  for (int i = 1; i <= count; ++i) {
    store.setInt("Key_Coin", i);
    if (!store.lastWriteStored()) return 4;
    char line[16];
    int n = std::snprintf(line, sizeof line, "%d\n", i);
    if (write(STDOUT_FILENO, line, static_cast<size_t>(n)) != n) return 5;
  }
  return 0;
}
