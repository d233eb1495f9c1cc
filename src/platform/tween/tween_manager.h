#pragma once
// Runs the tweens of one world: a pool of records stepped once a frame in the world's tween phase.
//
// Timing. A tween's clock starts at the game time of the frame it was created in, like a timed
// sequence's wait: its first step, in the next tween phase, advances it by nothing when it was
// created earlier in that same frame (it reads its start value then), and by the frame delta when
// it was created in an earlier frame. A tween created during the tween phase (from a callback)
// waits for the next frame's phase. So with a fixed delta a 1 s tween created in a frame moment
// shows its end value exactly 1 s of game time later.
//
// Callbacks run on the main thread inside the tween phase (or inside Kill). They may start and
// kill tweens freely; records are only recycled once no step or kill is running.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

namespace vel {

class World;

class TweenManager : public std::enable_shared_from_this<TweenManager> {
 public:
  // The manager of `world`, made (and hooked into its tween phase) on first use; it ends with the world.
  static std::shared_ptr<TweenManager> For(World& world);
  // The manager of `world` when one was made, else null.
  static std::shared_ptr<TweenManager> Find(const World& world);
  // Kill and IsTweening over every world's manager (normally one).
  static void KillEverywhere(const void* key, bool complete);
  static bool TweeningAnywhere(const void* key);

  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes a filled-in record (kind, target, values, duration) and starts it.
  Tween Add(TweenRecord&& setup);
  // One tween phase: `delta` seconds of game time in frame number `frame`.
  void Step(float delta, long frame);

  // Every tween of `key`; with `complete`, each jumps to its final value and calls OnComplete.
  void Kill(const void* key, bool complete);
  bool IsTweening(const void* key) const;
  // Tweens that have not ended (a tween whose target died counts until its next step).
  size_t ActiveCount() const;

  // Internal, for handles.
  TweenRecord* Live(uint32_t slot, uint32_t generation);
  void KillOne(uint32_t slot, uint32_t generation, bool complete);

 private:
  void Advance(TweenRecord& r, double delta);
  void Start(TweenRecord& r);
  void Apply(TweenRecord& r, float progress, int cycle);
  void Complete(TweenRecord& r);
  // Calls a callback of `r`; false when the tween should not go on afterwards.
  bool Call(TweenRecord& r, std::function<void()> TweenRecord::*which);
  void Recycle();

  std::deque<TweenRecord> slots_;  // a deque so records stay put while callbacks add tweens
  std::vector<uint32_t> active_;   // live and dead-but-not-recycled slots, in start order
  std::vector<uint32_t> free_;
  int busy_ = 0;  // steps and kills in progress
};

}  // namespace vel
