#pragma once
// The one clock. The world sets it each frame; game code reads it and never the wall clock,
// so a replay with a fixed frame delta repeats exactly. The frame count is an integer and game time a
// double derived from it (frames since the delta last changed, times that delta), so time stays exact
// over days; the float readings are taken from it where the game asks for floats.
#include <cstdint>

namespace vel {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // 50 physics steps a second
  static constexpr double kFixedDeltaSeconds = 0.02;
  static constexpr float kMotionDeltaCap = 0.05f;  // slower frames slow the game instead of tunnelling

  // Seconds since the previous frame; inside a physics step, the fixed step.
  static float DeltaTime() { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
  static float CappedDeltaTime() { return DeltaTime() < kMotionDeltaCap ? DeltaTime() : kMotionDeltaCap; }
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  // Game time since start-up.
  static double GameSeconds() { return time_; }
  static float TimeSinceStart() { return static_cast<float>(time_); }
  static double RealSeconds() { return realtime_; }
  static float RealtimeSinceStartup() { return static_cast<float>(realtime_); }
  static int64_t FrameCount() { return frameCount_; }

  // Set by the world.
  static void BeginFrame(double delta, double realtime) {
    deltaTime_ = static_cast<float>(delta);
    if (delta != runDelta_) {  // a new run of equal deltas starts from the time reached so far
      runStart_ = time_;
      runFrames_ = 0;
      runDelta_ = delta;
    }
    ++runFrames_;
    time_ = runStart_ + static_cast<double>(runFrames_) * runDelta_;
    realtime_ = realtime;
    ++frameCount_;
  }
  static void SetInPhysicsStep(bool v) { inPhysicsStep_ = v; }
  static bool InPhysicsStep() { return inPhysicsStep_; }
  static void Reset() {
    deltaTime_ = 0;
    time_ = 0;
    runStart_ = 0;
    runDelta_ = 0;
    runFrames_ = 0;
    realtime_ = 0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
  }

 private:
  static inline float deltaTime_ = 0;
  static inline double time_ = 0;
  static inline double runStart_ = 0;
  static inline double runDelta_ = 0;
  static inline int64_t runFrames_ = 0;
  static inline double realtime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline bool inPhysicsStep_ = false;
};

}  // namespace vel
