/*
 * Implements the tween handle, which holds no tween state itself. Setters look the record up
 * through the manager, write to it if it is still live and return the handle for chaining. Kill
 * passes slot and generation on, and the manager does the rest.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/tween/tween_manager.h"

namespace vel {

// Use the result at once and do not store it: the lock on the manager ends on return, and the slot
// can later hold another tween.
TweenRecord* Tween::Record() const {
  auto m = manager_.lock();
  return m ? m->Live(slot_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Negating the comparison makes NaN fail as well.
  if (!(seconds >= 0) || std::isinf(seconds)) {
    Log::Warning("Tween: delay " + std::to_string(seconds) + " is not a usable number of seconds; using 0");
    seconds = 0;
  }
  if (TweenRecord* r = Record()) r->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (loops < -1) {
    Log::Warning("Tween: loop count " + std::to_string(loops) + " is not valid (-1 loops for ever); using 1");
    loops = 1;
  }
  if (TweenRecord* r = Record()) {
    r->loops = loops == 0 ? 1 : loops;
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnLoop(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onLoop = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto m = manager_.lock()) m->KillOne(slot_, generation_, complete);
}

bool Tween::IsActive() const { return Record() != nullptr; }

}  // namespace vel
