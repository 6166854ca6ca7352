// Started by the waiting-writes kill test: opens the save in FOLDER (keeping waiting writes in
// PENDING), stores "Key_Coin" = 1, then fills the disk and goes on writing: "Key_Coin" = 2, 3,
// ... COUNT and, after each, the unlock list "Key_Color_Unlock" with that many names. After
// each pair it writes the coin value to stdout, then "waiting" once all are written, and sleeps
// until it is killed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/support/full_disk_vfs.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: store_waiting_child FOLDER PENDING COUNT\n");
    return 2;
  }
  test_support::FullDiskVfs::install();
  const int count = std::atoi(argv[3]);
  eng::SqliteStore store(argv[1], {.pendingFolder = argv[2]});
  store.setInt("Key_Coin", 1);
  if (!store.lastWriteStored()) return 3;
  test_support::FullDiskVfs::setFull(true);
  std::string colors;
  for (int i = 2; i <= count; ++i) {
    store.setInt("Key_Coin", i);
    colors += (colors.empty() ? "" : ",") + std::string("c") + std::to_string(i);
    store.setText("Key_Color_Unlock", colors);
    if (store.lastWriteStored()) return 4;  // the disk is full: every write must wait
    const std::string line = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) return 5;
  }
  if (write(STDOUT_FILENO, "waiting\n", 8) != 8) return 5;
  for (;;) pause();
}
