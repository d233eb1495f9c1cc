// The cost of the frame loop itself: N objects, each with one component that has a frame and a late
// frame moment doing almost nothing, stepped at 60 Hz.
#include <benchmark/benchmark.h>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace {

struct Ticker : vel::Component {
  int frames = 0;
  void OnFrame() override { ++frames; }
  void OnLateFrame() override { benchmark::DoNotOptimize(frames); }
};

void BM_FrameLoop(benchmark::State& state) {
  vel::World world;
  int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    vel::GameObject* parent = world.CreateObject("group" + std::to_string(i / 10));
    world.CreateObject("obj", parent->transform())->AddComponent<Ticker>();
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
