#include "platform/core/sequence.h"

#include <exception>

#include "platform/base/log.h"
#include "platform/core/time.h"

namespace vel {

void Sequence::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Warning(std::string("Sequence stopped by an error: ") + e.what());
  } catch (...) {
    Log::Warning("Sequence stopped by an error");
  }
}

Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(Sequence&& s) {
  Handle child = s.Release();
  // The child runs at once up to its first wait, as a started sequence does.
  if (child && !child.done()) child.resume();
  return ChildAwaiter{child};
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  h.promise().wait = Sequence::Wait::Until;
  h.promise().resumeAt = Time::GameSeconds() + seconds;
}

}  // namespace vel
