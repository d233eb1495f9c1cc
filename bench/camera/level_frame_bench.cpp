// A frame of play in the real game scene (drawn headless by the software renderer) on the shipped winter
// level against the same on the test course (assets/Levels/level1.tmx), at one window size: the view at
// each level's start marker, every friend of the level running. The winter level once held by the scene
// as the test course is, once as it ships, from its bundles; the frozen lake and the night forest as they
// ship, each from its own scene and bundles (its own tiles, background and friends).
//   build/bench/camera/level_frame_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/component_catalog.h"
#include "core/m_ctrl.h"
#include "menu/main_menu.h"
#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/tiled/tile_map.h"
#include "platform/video/video.h"

namespace vel {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr float kDelta = 1.0f / 60;

// The game scene with the level held by the scene (the loader then takes it instead of the bundles),
// or with no map named the shipped level from its bundles; the menu hidden, two seconds played.
struct Game {
  std::unique_ptr<World> world;
  explicit Game(const std::string& map, const std::string& scene = "Scenes/Game.json") {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
    RegisterAllComponents();
    MCtrl::ResetSharedState();
    Time::Reset();
    Screen::SetSize(kWidth, kHeight);
    Video::Open({.width = kWidth, .height = kHeight, .headless = true});
    world = std::make_unique<World>();
    Video::Attach(*world);
    world->LoadScene(scene);
    if (!map.empty()) {
      auto* level = world->CreateObject("TileMap")->AddComponent<TileMap>();
      level->partitionSizeX = level->partitionSizeY = 32;
      level->Load(map);
    }
    for (int i = 0; i < 5; ++i) world->Step(kDelta);
    if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->Hide();
    for (float t = 0; t < 2; t += kDelta) world->Step(kDelta);
  }
  ~Game() {
    Video::Detach();
    world.reset();
    Video::Close();
  }
};

Game& GameFor(const std::string& map, const std::string& scene) {
  static std::unique_ptr<Game> game;
  static std::string loaded = "none";
  if (!game || loaded != scene + map) {
    game.reset();
    game = std::make_unique<Game>(map, scene);
    loaded = scene + map;
  }
  return *game;
}

void Frames(benchmark::State& state, const std::string& map, const std::string& scene = "Scenes/Game.json") {
  Game& game = GameFor(map, scene);
  for (auto _ : state) game.world->Step(kDelta);
  state.counters["objects"] = static_cast<double>(game.world->ObjectCount());
}

void BM_PlayFrameWinterLevel(benchmark::State& state) { Frames(state, "Levels/winter.tmx"); }
void BM_PlayFrameTestCourse(benchmark::State& state) { Frames(state, "Levels/level1.tmx"); }
void BM_PlayFrameWinterFromBundles(benchmark::State& state) { Frames(state, ""); }
void BM_PlayFrameLakeFromBundles(benchmark::State& state) { Frames(state, "", "Scenes/Levels/lake.json"); }
void BM_PlayFrameForestFromBundles(benchmark::State& state) {
  Frames(state, "", "Scenes/Levels/forest.json");
}

BENCHMARK(BM_PlayFrameTestCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameWinterLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameWinterFromBundles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameLakeFromBundles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameForestFromBundles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
