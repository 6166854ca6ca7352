#include "platform/task/main_thread_queue.h"

namespace eng {

void MainThreadQueue::post(Work work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

size_t MainThreadQueue::drain() {
  // Take the batch under the lock and run it without: the work may post again (next drain) or
  // block on another thread that is itself posting.
  std::deque<Work> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
  return batch.size();
}

void MainThreadQueue::clear() {
  std::deque<Work> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(queue_);
}

}  // namespace eng
