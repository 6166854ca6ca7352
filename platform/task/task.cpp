#include "platform/task/task.h"

#include <cstdio>
#include <exception>

#include "platform/task/task_scheduler.h"

namespace eng {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A nested task hands control back to the task that awaited it; a root task stops here and
  // the scheduler sees it done.
  auto& p = h.promise();
  if (p.continuation) {
    if (p.root) p.root->resumeAt = p.continuation;
    return p.continuation;
  }
  if (p.root) p.root->done = true;
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
  // Game code reports failures with log lines, not exceptions; one escaping a task is a bug.
  std::fprintf(stderr, "error: an exception escaped a timed task\n");
  std::terminate();
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  auto& child = h_.promise();
  child.root = parent.promise().root;
  child.continuation = parent;
  if (child.root) child.root->resumeAt = h_;
  return h_;
}

void WaitAwaiter::await_suspend(Task::Handle h) noexcept {
  TaskRecord* root = h.promise().root;
  if (!root) return;
  root->wait = std::move(request);
  root->resumeAt = h;
}

}  // namespace eng
