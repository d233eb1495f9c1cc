// Drawing a frame of the real game scene with the software renderer, beside the floor: the same
// pictures as plain rectangle copies. The frame is the drawing pass alone, flushed. The game frame is
// the title screen after a second; the play frame is the winter level a few seconds into the 1080p
// play (bench/video/play-1920x1080.txt: the title's and the loading screen's buttons clicked, then a
// walk to the right, so the on-screen stick and jump button show over the level, its backgrounds,
// characters and HUD).
//   build/bench/video/bench_game_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "app/replay.h"
#include "core/m_ctrl.h"
#include "floor.h"
#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/devices/pointer_events.h"
#include "platform/video/camera.h"
#include "platform/video/render_system.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"

namespace vel {
namespace {

// The 1080p play's input with its clicks moved to where they fall on a screen of width × height.
Replay PlayInput(int width, int height) {
  std::ifstream file(std::string(VELMIRA_SOURCE_DIR) + "/bench/video/play-1920x1080.txt");
  std::string text, line;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string time, device, what;
    int button = 0, x = 0, y = 0;
    if (in >> time >> device >> what >> button >> x >> y && device == "mouse")
      line = time + " mouse " + what + " " + std::to_string(button) + " " + std::to_string(x * width / 1920) +
             " " + std::to_string(y * height / 1080);
    text += line + "\n";
  }
  return Replay::Parse(text, "play-1920x1080.txt");
}

// The game scene run for `seconds`; with `play`, the 1080p play's input fed as the game feeds it.
struct GameScene {
  World world;
  GameScene(int w, int h, bool play = false, double seconds = 1.0) {
    static bool once = [] {
      Log::SetConsoleEnabled(false);
      Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
      RegisterAllComponents();
      return true;
    }();
    (void)once;
    MCtrl::ResetSharedState();
    Time::Reset();
    Screen::SetSize(w, h);
    Video::Open({.width = w, .height = h, .headless = true});
    Video::Attach(world);
    Replay replay = play ? PlayInput(w, h) : Replay{};
    PointerEvents pointer(world);
    const int hook = world.AddHook(FramePhase::Input, [&] { replay.QueueDue(Time::GameSeconds()); });
    world.LoadScene("Scenes/Game.json");
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(1.0f / 60);
    world.RemoveHook(hook);
    Video::Detach();
  }
  ~GameScene() {
    world.DestroyAllObjects();
    Video::Close();
  }
  std::vector<Camera*> Cameras() {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::All())
      if (c->world() == &world && c->IsActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
  }
};

// Seconds of the 1080p play before its frame is drawn: the level scrolls, the player walks.
constexpr double kPlaySeconds = 5.0;

void Frame(benchmark::State& state, bool play) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  GameScene scene(w, h, play, play ? kPlaySeconds : 1.0);
  SDL_Renderer* r = VideoNative::Renderer();
  RenderStats stats;
  for (auto _ : state) {
    stats = RenderSystem::Render(scene.world, r);
    SDL_RenderFlush(r);
  }
  state.counters["quads"] = stats.quads;
  state.counters["batches"] = stats.batches;
}

void FrameFloor(benchmark::State& state, bool play, bool prescaled) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  GameScene scene(w, h, play, play ? kPlaySeconds : 1.0);
  SDL_Renderer* r = VideoNative::Renderer();
  bench::Floor floor;
  DrawList list;
  SDL_Color clear{0, 0, 0, 255};
  bool cleared = false;
  for (Camera* c : scene.Cameras()) {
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

void BM_GameFrame(benchmark::State& state) { Frame(state, false); }
void BM_GameFrameFloor(benchmark::State& state) { FrameFloor(state, false, false); }
void BM_GameFrameFloorPrescaled(benchmark::State& state) { FrameFloor(state, false, true); }
void BM_PlayFrame(benchmark::State& state) { Frame(state, true); }
void BM_PlayFrameFloor(benchmark::State& state) { FrameFloor(state, true, false); }
void BM_PlayFrameFloorPrescaled(benchmark::State& state) { FrameFloor(state, true, true); }

BENCHMARK(BM_GameFrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameFloorPrescaled)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameFloorPrescaled)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
