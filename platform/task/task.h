#pragma once
// Timed tasks: C++20 coroutines owned by a behaviour.
//
//   eng::Task Blink() {
//     co_await eng::seconds(0.5f);   // scaled game time
//     co_await eng::nextFrame();
//     co_await eng::until([&] { return ready; });
//     co_await eng::endOfFrame();
//     co_await OtherTask();          // runs the inner task to its end first
//   }
//   startCoroutine(Blink());
//
// The scheduler (TaskScheduler) owns the running frames. A task is stopped when the behaviour
// that started it is stopped explicitly, when its object leaves the active hierarchy, or when
// the behaviour is destroyed; stopping destroys the coroutine frame with its locals.
#include <coroutine>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> condition;
};

struct TaskRecord;  // scheduler-side state of one running root task

class Task {
 public:
  struct promise_type {
    TaskRecord* root = nullptr;                // set when the task is started or awaited
    std::coroutine_handle<> continuation;      // the task that awaits this one, if nested

    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return bool(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a task runs it as part of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() noexcept {}

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Awaitable wait requests. Each records itself on the running root task and suspends; the
// scheduler resumes the innermost suspended coroutine when the request is satisfied.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline WaitAwaiter seconds(double s) { return {{WaitKind::Seconds, s, {}}}; }
inline WaitAwaiter secondsRealtime(double s) { return {{WaitKind::SecondsRealtime, s, {}}}; }
inline WaitAwaiter endOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter until(std::function<bool()> condition) {
  return {{WaitKind::Until, 0, std::move(condition)}};
}

}  // namespace eng
