// The frame pacer on this machine's clock and scheduler: frames of a given drawing time, paced to 60 Hz by
// sleeping, and how evenly they come out (the median time between two frames and its median distance
// from 16.67 ms). The real window's figures come from bench/video/window_fps.py; this is the pacer alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/video/frame_pacer.h"

namespace vel {
namespace {

void BM_PacedFrames(benchmark::State& state) {
  const auto drawing = std::chrono::microseconds(state.range(0));
  constexpr int kFrames = 120;
  FramePacer::Figures f;
  for (auto _ : state) {
    FramePacer pacer(60);
    for (int i = 0; i < kFrames; ++i) {
      // The frame's drawing: the CPU busy for its time (the pacer itself never spins).
      const auto until = FramePacer::Clock::now() + drawing;
      while (FramePacer::Clock::now() < until) benchmark::DoNotOptimize(i);
      pacer.Wait();
      pacer.Shown(FramePacer::Clock::now());
    }
    f = pacer.Report();
  }
  state.counters["median_interval_ms"] = f.medianIntervalMs;
  state.counters["median_jitter_ms"] = f.medianJitterMs;
  state.counters["frames"] = static_cast<double>(f.frames);
}
// Drawing of 0, 5.7 ms (a 1080p frame on the CPU) and 20 ms (every frame late).
BENCHMARK(BM_PacedFrames)
    ->Arg(0)
    ->Arg(5700)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vel
BENCHMARK_MAIN();
