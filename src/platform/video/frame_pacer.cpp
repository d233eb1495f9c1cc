/*
 * Schedules frames one period apart on the steady clock and summarises the gaps between them.
 * Waiting advances the schedule, while the gaps come from the times the caller reports after each
 * picture, so a frame needs both calls. Nothing here locks.
 */
#include "platform/video/frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace vel {
namespace {

// A day of frames at 240 Hz would be some 80 MB of intervals: the figures keep the first hour's.
constexpr size_t kMaxIntervals = 60 * 60 * 240;

// An even count gives the upper middle value: 1, 2, 3, 4 gives 3. Works on a copy because
// nth_element reorders it.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  return values[middle];
}

}  // namespace

FramePacer::FramePacer(double hz) { SetRate(hz); }

void FramePacer::SetRate(double hz) {
  // The negated range also catches NaN, which fails both comparisons.
  if (!(hz >= 1 && hz <= 1000)) hz = 60;
  period_ = std::chrono::duration<double>(1.0 / hz);
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
  if (!started_) {
    started_ = true;
    next_ = now;
    return next_;
  }
  next_ += std::chrono::duration_cast<Clock::duration>(period_);
  if (next_ < now) next_ = now;  // late: shown now, and the next frame counts from here
  return next_;
}

void FramePacer::Wait() {
  const Clock::time_point at = Next(Clock::now());
  std::this_thread::sleep_until(at);
}

void FramePacer::Shown(Clock::time_point when) {
  // The first frame has no predecessor: it is counted but leaves no interval.
  if (shown_++ > 0 && intervalsMs_.size() < kMaxIntervals)
    intervalsMs_.push_back(std::chrono::duration<float, std::milli>(when - lastShown_).count());
  lastShown_ = when;
}

FramePacer::Figures FramePacer::Report() const {
  Figures f;
  f.frames = shown_;
  if (intervalsMs_.empty()) return f;
  const double periodMs = period_.count() * 1000.0;
  std::vector<double> intervals(intervalsMs_.begin(), intervalsMs_.end()), jitter;
  jitter.reserve(intervals.size());
  for (double v : intervals) jitter.push_back(std::abs(v - periodMs));
  f.medianIntervalMs = Median(intervals);
  f.medianJitterMs = Median(std::move(jitter));
  return f;
}

}  // namespace vel
