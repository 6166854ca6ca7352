#pragma once
// Runs the timed tasks of one world. Tasks started during a pass wait for the next pass, so a
// task that is started and immediately waits a frame never resumes in the frame it began.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/ids.h"
#include "platform/task/task.h"

namespace eng {

struct TaskId {
  uint64_t value = 0;
  bool isNull() const { return value == 0; }
  friend bool operator==(TaskId, TaskId) = default;
};

struct TaskRecord {
  TaskId id;
  ComponentId owner;
  Task::Handle root;                  // owned: destroyed when the task ends or is stopped
  std::coroutine_handle<> resumeAt;   // innermost suspended coroutine
  WaitRequest wait;
  uint64_t waitFrame = 0;             // frame in which the wait was requested
  double deadline = 0;                // for second waits, in the matching clock
  bool done = false;
};

struct Clock {
  uint64_t frame = 0;
  double time = 0;          // scaled game time
  double realtime = 0;      // unscaled time since start
};

class TaskScheduler {
 public:
  TaskScheduler() = default;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  ~TaskScheduler();

  // Runs the task at once up to its first wait (as a coroutine started from game code does).
  TaskId start(ComponentId owner, Task task, const Clock& clock);
  void stop(TaskId id);
  void stopAll(ComponentId owner);
  void clear();  // drops every task without resuming it
  bool isRunning(TaskId id) const;
  size_t runningCount() const;

  // Resumes every task whose wait is over; end-of-frame waits only in runEndOfFrame.
  void runTimed(const Clock& clock);
  void runEndOfFrame(const Clock& clock);

 private:
  void resume(TaskRecord& r, const Clock& clock);
  void arm(TaskRecord& r, const Clock& clock);
  void sweep();
  std::vector<std::unique_ptr<TaskRecord>> tasks_;
  uint64_t nextId_ = 1;
  int running_ = 0;  // depth of resume calls; stopping during a resume only marks the record
};

}  // namespace eng
