// Stands in for the desktop's URL handler in tests: writes the arguments it was started with,
// one per line after a count, to the file named by SLIME_ARGV_RECORD (written to a temporary
// name and renamed, so a reader never sees half a record).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* path = std::getenv("SLIME_ARGV_RECORD");
  if (!path) return 2;
  std::string tmp = std::string(path) + ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return 3;
  std::fprintf(f, "%d\n", argc - 1);
  for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
  std::fclose(f);
  return std::rename(tmp.c_str(), path) == 0 ? 0 : 4;
}
