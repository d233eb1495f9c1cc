#pragma once
// Timed sequences: C++20 coroutines that the world resumes frame by frame on the main thread.
//
//   Sequence Blink() {
//     co_await WaitSeconds(0.3f);   // game time
//     co_await NextFrame();
//     co_await OtherSequence();     // runs to its end first
//   }
//   StartSequence(Blink());
#include <coroutine>
#include <functional>
#include <utility>

namespace vel {

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, Frame, Until, Condition, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double resumeAt = 0;              // game time, for Wait::Until
    std::function<bool()> condition;  // for Wait::Condition
    Handle child;                     // for Wait::Child

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class A>
    A&& await_transform(A&& a) {
      return std::forward<A>(a);
    }
    struct ChildAwaiter {
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      void await_suspend(Handle h) noexcept {
        h.promise().wait = Wait::Child;
        h.promise().child = child;
      }
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Sequence&& s);
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Resumes the sequence at the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = Sequence::Wait::Frame; }
  void await_resume() const noexcept {}
};

// Resumes the sequence once `seconds` of game time have passed (checked once a frame).
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes the sequence at the first frame on which `condition` holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Sequence::Handle h) {
    h.promise().wait = Sequence::Wait::Condition;
    h.promise().condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

using SequenceHandle = int;  // 0 = none

}  // namespace vel
