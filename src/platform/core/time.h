#pragma once
// The one clock. The world sets it each frame; game code reads it and never the wall clock,
// so a replay with a fixed frame delta repeats exactly.
namespace vel {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // 50 physics steps a second
  static constexpr float kMotionDeltaCap = 0.05f;  // slower frames slow the game instead of tunnelling

  // Seconds since the previous frame; inside a physics step, the fixed step.
  static float DeltaTime() { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
  static float CappedDeltaTime() { return DeltaTime() < kMotionDeltaCap ? DeltaTime() : kMotionDeltaCap; }
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  // Game time since start-up.
  static float TimeSinceStart() { return time_; }
  static float RealtimeSinceStartup() { return realtime_; }
  static long FrameCount() { return frameCount_; }

  // Set by the world.
  static void BeginFrame(float delta, float realtime) {
    deltaTime_ = delta;
    time_ += delta;
    realtime_ = realtime;
    ++frameCount_;
  }
  static void SetInPhysicsStep(bool v) { inPhysicsStep_ = v; }
  static void Reset() {
    deltaTime_ = 0;
    time_ = 0;
    realtime_ = 0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
  }

 private:
  static inline float deltaTime_ = 0;
  static inline float time_ = 0;
  static inline float realtime_ = 0;
  static inline long frameCount_ = 0;
  static inline bool inPhysicsStep_ = false;
};

}  // namespace vel
