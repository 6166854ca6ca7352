#pragma once
// What the fuzz targets share: the input as text, a quiet log (a damaged value logs a line
// every time, and printing them would be most of the run), a world with an in-memory store,
// and a stop that libFuzzer reports as a crash with the input that caused it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"

namespace fuzz {

inline std::string_view textOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant: says which, then stops so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}
inline void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

struct StoreWorld {
  eng::World world;
  eng::MemoryStore& store;
  StoreWorld() : store(add(world)) {}
  static eng::MemoryStore& add(eng::World& w) {
    return static_cast<eng::MemoryStore&>(
        w.services().set<eng::KeyValueStore>(std::make_unique<eng::MemoryStore>()));
  }
};

}  // namespace fuzz

// Every target quiets the log once before the first input.
extern "C" inline int LLVMFuzzerInitialize(int*, char***) {
  eng::log::setQuiet(true);
  return 0;
}
