/*
 * Runs coroutine tasks from one wait to the next, against a clock the caller passes in. start()
 * and both passes go through resume(), which lets a task run until it suspends or ends, then arms
 * the new wait or frees the frame. The wait kind decides which pass wakes a task: end-of-frame
 * waits belong to runEndOfFrame(), the other kinds to runTimed(). Finished records stay in tasks_,
 * marked done, until clear() or a sweep() with no resume in progress drops them.
 */
#include "platform/task/task_scheduler.h"

#include <algorithm>

namespace eng {

TaskScheduler::~TaskScheduler() { clear(); }

void TaskScheduler::clear() {
  for (auto& r : tasks_)
    if (r->root) r->root.destroy();
  tasks_.clear();
}

TaskId TaskScheduler::start(ComponentId owner, Task task, const Clock& clock) {
  if (!task.valid()) return {};
  auto rec = std::make_unique<TaskRecord>();
  rec->id = TaskId{nextId_++};
  rec->owner = owner;
  rec->root = task.release();
  rec->root.promise().root = rec.get();
  // A new coroutine is suspended before its body, so the first resume has to enter at the root.
  rec->resumeAt = rec->root;
  TaskRecord& r = *rec;
  tasks_.push_back(std::move(rec));
  TaskId id = r.id;
  resume(r, clock);
  return id;
}

void TaskScheduler::arm(TaskRecord& r, const Clock& clock) {
  r.waitFrame = clock.frame;
  // seconds(0.5) requested at time 2.0 gives deadline 2.5; the first later pass with time at 2.5
  // or more resumes the task.
  if (r.wait.kind == WaitKind::Seconds) r.deadline = clock.time + r.wait.seconds;
  if (r.wait.kind == WaitKind::SecondsRealtime) r.deadline = clock.realtime + r.wait.seconds;
}

void TaskScheduler::resume(TaskRecord& r, const Clock& clock) {
  r.wait = {};
  ++running_;
  r.resumeAt.resume();
  --running_;
  // Set by the root's own end or by a stop made while it ran; either way its frame is off the
  // stack by now.
  if (r.done) {
    if (r.root) r.root.destroy();
    r.root = {};
    return;
  }
  arm(r, clock);
}

void TaskScheduler::stop(TaskId id) {
  for (auto& r : tasks_)
    if (r->id == id && !r->done) {
      r->done = true;
      // Never destroy a frame that is on the stack right now; sweep() frees it.
      if (running_ == 0 && r->root) {
        r->root.destroy();
        r->root = {};
      }
    }
  if (running_ == 0) sweep();
}

void TaskScheduler::stopAll(ComponentId owner) {
  for (auto& r : tasks_)
    if (r->owner == owner && !r->done) {
      r->done = true;
      if (running_ == 0 && r->root) {
        r->root.destroy();
        r->root = {};
      }
    }
  if (running_ == 0) sweep();
}

bool TaskScheduler::isRunning(TaskId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](auto& r) { return r->id == id && !r->done; });
}

size_t TaskScheduler::runningCount() const {
  return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](auto& r) { return !r->done; }));
}

void TaskScheduler::runTimed(const Clock& clock) {
  // Walk only the tasks that existed when the pass began; records are stable (unique_ptr).
  size_t end = tasks_.size();
  for (size_t i = 0; i < end; ++i) {
    TaskRecord& r = *tasks_[i];
    if (r.done || r.waitFrame >= clock.frame) continue;  // requested this frame: next pass
    bool ready = false;
    switch (r.wait.kind) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Seconds: ready = clock.time >= r.deadline; break;
      case WaitKind::SecondsRealtime: ready = clock.realtime >= r.deadline; break;
      // An empty condition counts as met.
      case WaitKind::Until: ready = !r.wait.condition || r.wait.condition(); break;
      case WaitKind::EndOfFrame: case WaitKind::None: break;
    }
    if (ready) resume(r, clock);
  }
  sweep();
}

void TaskScheduler::runEndOfFrame(const Clock& clock) {
  size_t end = tasks_.size();
  for (size_t i = 0; i < end; ++i) {
    TaskRecord& r = *tasks_[i];
    // There is no waitFrame test here, so a wait requested earlier in this frame ends in this same
    // frame.
    if (!r.done && r.wait.kind == WaitKind::EndOfFrame) {
      resume(r, clock);
      // A task that waits for the next end of frame again must not run twice in one frame.
      if (r.wait.kind == WaitKind::EndOfFrame) r.waitFrame = clock.frame;
    }
  }
  sweep();
}

void TaskScheduler::sweep() {
  // resume() still holds a reference to its record while a task runs, so removal waits for a later
  // sweep.
  if (running_ != 0) return;
  for (auto& r : tasks_)
    if (r->done && r->root) {
      r->root.destroy();
      r->root = {};
    }
  std::erase_if(tasks_, [](auto& r) { return r->done; });
}

}  // namespace eng
