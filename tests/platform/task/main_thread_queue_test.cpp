// Work posted from other threads runs on the main thread, in order, once per drain.
#include "platform/task/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace eng;

TEST(MainThreadQueue, RunsWorkFromManyThreadsInPostingOrderOnTheDrainingThread) {
  MainThreadQueue q;
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<int>> got(kThreads);
  std::vector<std::thread> posters;
  const auto main = std::this_thread::get_id();
  bool allOnMain = true;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        q.post([&, t, i] {
          allOnMain &= std::this_thread::get_id() == main;
          got[t].push_back(i);
        });
    });
  size_t ran = 0;
  // Drain while the posters run, as the frame loop does.
  while (ran < size_t(kThreads * kEach)) ran += q.drain();
  for (auto& p : posters) p.join();
  EXPECT_EQ(q.drain(), 0u);
  EXPECT_TRUE(allOnMain);
  for (auto& seq : got) {
    ASSERT_EQ(seq.size(), size_t(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seq[i], i) << "per-thread order kept";
  }
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNextFrame) {
  World world;
  auto q = std::make_shared<MainThreadQueue>();
  world.addSystem<MainThreadQueueSystem>(q);
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    q->post(again);  // re-posts itself: must not spin inside one drain
  };
  q->post(again);
  world.runFrame(1.0 / 60);
  EXPECT_EQ(runs, 1);
  world.runFrame(1.0 / 60);
  EXPECT_EQ(runs, 2);
  q->clear();
  world.runFrame(1.0 / 60);
  EXPECT_EQ(runs, 2);
}

}  // namespace
