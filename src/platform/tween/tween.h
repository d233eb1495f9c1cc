#pragma once
// A handle to one running tween, and the fluent set-up calls made right after starting it:
//
//   Tweens::MoveLocal(t, to, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).OnComplete([]
//   {...});
//
// A handle is a weak reference: once the tween has finished or was killed every call on it
// does nothing and IsActive() reads false. A default-made handle refers to no tween.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/ease.h"

namespace vel {

class TweenManager;
struct TweenRecord;

// Restart: every cycle runs from the start value to the end value.
// Yoyo: odd cycles play the previous one backwards (so the ease is mirrored in time).
enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Seconds of game time before the tween starts; its start value is read when the delay is over.
  Tween& SetDelay(float seconds);
  // Number of cycles; -1 loops for ever, 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // After the last cycle, once. Not called when the tween is killed without completing or its target dies.
  Tween& OnComplete(std::function<void()> callback);
  // At the end of every cycle, the last one included (before OnComplete).
  Tween& OnLoop(std::function<void()> callback);
  // After every step that set a new value.
  Tween& OnUpdate(std::function<void()> callback);

  // Stops the tween. With `complete` it first jumps to its final value and calls OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class TweenManager;
  Tween(std::weak_ptr<TweenManager> manager, uint32_t slot, uint32_t generation)
      : manager_(std::move(manager)), slot_(slot), generation_(generation) {}
  TweenRecord* Record() const;

  std::weak_ptr<TweenManager> manager_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace vel
