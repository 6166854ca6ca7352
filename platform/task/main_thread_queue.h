#pragma once
// Brings work from other threads (the ad SDK's thread, HTTP workers) to the main thread.
//
//   auto queue = std::make_shared<eng::MainThreadQueue>();
//   world.addSystem<eng::MainThreadQueueSystem>(queue);   // drains once per frame, after input
//   ...on any thread:  queue->post([handle] { if (auto* c = handle.get()) c->onAdClosed(); });
//
// Work runs in the order it was posted. Work posted while a drain runs (including by the work
// itself) waits for the next drain, so a handler that posts again never runs twice in a frame.
// Hold the queue by shared_ptr on the posting side: posting into a queue whose world is gone is
// harmless (the work is simply never run), so a late SDK callback cannot touch a dead world.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/scene/world.h"

namespace eng {

class MainThreadQueue {
 public:
  using Work = std::function<void()>;

  // Any thread.
  void post(Work work);
  size_t pending() const;

  // Main thread only. Runs the work posted before the call, in order; returns how many ran.
  size_t drain();
  // Drops queued work without running it (world shutdown).
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Work> queue_;
};

// Drains the queue in the input phase, so work that came in since the last frame (an ad closed,
// a download finished) is seen by this frame's updates.
class MainThreadQueueSystem : public System {
 public:
  explicit MainThreadQueueSystem(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}
  void afterInput(World&) override { queue_->drain(); }
  MainThreadQueue& queue() { return *queue_; }
  const std::shared_ptr<MainThreadQueue>& shared() const { return queue_; }

 private:
  std::shared_ptr<MainThreadQueue> queue_;
};

}  // namespace eng
