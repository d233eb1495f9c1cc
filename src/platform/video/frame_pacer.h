#pragma once
// Shows frames at the display's rate where nothing else does (a window drawn on the CPU has no
// vertical sync): each frame waits, asleep, for its time, one period after the last frame's time.
// A late frame is shown at once and the next one is a whole period after it, never sooner.
//   FramePacer pacer(60);
//   ... draw ...
//   pacer.Wait();     // then show the picture
#include <chrono>
#include <string>
#include <vector>

namespace vel {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(double hz = 60);
  void SetRate(double hz);
  double Rate() const { return 1.0 / period_.count(); }

  // Sleeps until this frame's time (returns at once when it is late).
  void Wait();
  // The time this frame should be shown at, given the clock reads `now`; moves on to the frame after.
  Clock::time_point Next(Clock::time_point now);

  // What the frames shown so far came to: the median time between two frames and the median
  // distance of that from the period, both in milliseconds (0 with fewer than two frames).
  struct Figures {
    size_t frames = 0;
    double medianIntervalMs = 0;
    double medianJitterMs = 0;
  };
  // Notes that a frame was shown now (the caller does it right after the picture went out).
  void Shown(Clock::time_point when);
  Figures Report() const;

 private:
  std::chrono::duration<double> period_;
  Clock::time_point next_{};
  bool started_ = false;
  std::vector<float> intervalsMs_;
  Clock::time_point lastShown_{};
  size_t shown_ = 0;
};

}  // namespace vel
