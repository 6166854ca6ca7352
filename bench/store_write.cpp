// Per-write latency of the save on the calling thread: 10,000 setInt calls, each timed on its
// own, reported as median, p99 and maximum (µs). The goal on the development machine is p99 at
// most 50 µs and maximum at most 2 ms, which holds only if no checkpoint ever lands on the
// caller. mode 0 = as shipped (NORMAL, background checkpoints); for comparison, 1 = FULL (a
// disk flush per write) and 2 = NORMAL with no checkpoints at all (the log only grows), which
// shows what the checkpoint thread costs the writer. Figures per machine:
// bench/results/store_write.md.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace {

constexpr int kWrites = 10000;

void BM_StoreWrite(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const eng::SqliteStoreSettings settings{.sync = mode == 1 ? eng::StoreSync::Full : eng::StoreSync::Normal,
                                          .backgroundCheckpoints = mode != 2};
  state.SetLabel(mode == 0 ? "shipped" : mode == 1 ? "full-sync" : "no-checkpoints");
  std::string pattern = (std::filesystem::temp_directory_path() / "slimetoy-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  std::vector<double> micros;
  micros.reserve(kWrites);
  int checkpoints = 0;
  {
    eng::SqliteStore store(folder, settings);
    store.setInt("Key_Coin", 0);
    for (auto _ : state) {
      for (int i = 1; i <= kWrites; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        store.setInt("Key_Coin", i);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      }
    }
    checkpoints = store.completedCheckpoints();
  }
  std::filesystem::remove_all(folder);

  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["checkpoints"] = checkpoints;
  state.SetItemsProcessed(static_cast<int64_t>(micros.size()));
}

BENCHMARK(BM_StoreWrite)->ArgName("mode")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
