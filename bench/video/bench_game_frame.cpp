// Drawing a frame of the real game scene (level, backgrounds, characters, HUD and its texts) with the
// software renderer, beside the floor: the same pictures as plain rectangle copies. The frame is the
// drawing pass alone, flushed, after the scene has run for a second.
//   build/bench/video/bench_game_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/component_catalog.h"
#include "floor.h"
#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/render_system.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"

namespace vel {
namespace {

struct GameScene {
  World world;
  GameScene(int w, int h) {
    // The library may call a benchmark function several times, and each call builds a new scene;
    // the static makes the mounting and registering happen only once.
    static bool once = [] {
      Log::SetConsoleEnabled(false);
      Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
      RegisterAllComponents();
      return true;
    }();
    (void)once;
    // Set before the scene loads, so anything that asks for the screen size while loading already
    // gets this one.
    Screen::SetSize(w, h);
    Video::Open({.width = w, .height = h, .headless = true});
    Video::Attach(world);
    world.LoadScene("Scenes/Game.json");
    // 60 steps of 1/60 s are the one second of running. The world is detached afterwards because
    // the benchmarks call the drawing pass themselves.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    Video::Detach();
  }
  ~GameScene() {
    // Members are destroyed only after this body has run, so without this call the objects would
    // outlive the closed video.
    world.DestroyAllObjects();
    Video::Close();
  }
  // Gives the active cameras of this world from lowest to highest depth, the order in which their
  // pictures are laid over each other. The stable sort keeps cameras of equal depth in the order
  // of Camera::All.
  std::vector<Camera*> Cameras() {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::All())
      if (c->world() == &world && c->IsActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
  }
};

void BM_GameFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  GameScene scene(w, h);
  SDL_Renderer* r = VideoNative::Renderer();
  RenderStats stats;
  // The world is not stepped here, so each iteration draws the same state of the scene.
  for (auto _ : state) {
    stats = RenderSystem::Render(scene.world, r);
    // SDL may queue draw commands; flushing makes their work fall inside the iteration that issued
    // them.
    SDL_RenderFlush(r);
  }
  state.counters["quads"] = stats.quads;
  state.counters["batches"] = stats.batches;
}

void GameFrameFloor(benchmark::State& state, bool prescaled) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  GameScene scene(w, h);
  SDL_Renderer* r = VideoNative::Renderer();
  bench::Floor floor;
  DrawList list;
  SDL_Color clear{0, 0, 0, 255};
  bool cleared = false;
  for (Camera* c : scene.Cameras()) {
    // Floor::Draw clears once for all cameras, so the first camera in depth order that clears
    // gives the colour and later ones are passed over. If none clears, it stays black.
    if (c->clear && !cleared) {
      Color32 bg = ToColor32(c->backgroundColor);
      clear = {bg.r, bg.g, bg.b, 255};
      cleared = true;
    }
    RenderSystem::Build(scene.world, *c, w, h, list);
    floor.Add(list, r, prescaled);
  }
  for (auto _ : state) floor.Draw(r, clear);
  state.counters["copies"] = floor.Copies();
  state.counters["triangles"] = floor.Triangles();
}

void BM_GameFrameFloor(benchmark::State& state) { GameFrameFloor(state, false); }
void BM_GameFrameFloorPrescaled(benchmark::State& state) { GameFrameFloor(state, true); }

BENCHMARK(BM_GameFrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameFloorPrescaled)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
