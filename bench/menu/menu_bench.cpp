// A frame of the title screen (snowfall and parade running, drawn by the software renderer) against a
// frame of play at the same window size, both in the real game scene.
//   build/bench/menu/menu_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "app/component_catalog.h"
#include "core/m_ctrl.h"
#include "menu/main_menu.h"
#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/video/video.h"

namespace vel {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr float kDelta = 1.0f / 60;

// The game scene after `warmSeconds` (the title screen's parade starts 41 s in); with `play`
// the menu is hidden first, so the level runs.
struct Game {
  std::unique_ptr<World> world;
  explicit Game(bool play, float warmSeconds) {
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
    world->LoadScene("Scenes/Game.json");
    for (int i = 0; i < 5; ++i) world->Step(kDelta);
    if (play)
      if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->Hide();
    for (float t = 0; t < warmSeconds; t += kDelta) world->Step(kDelta);
  }
  ~Game() {
    Video::Detach();
    world.reset();
    Video::Close();
  }
};

// One game per mode, kept over the benchmark's repeated calls: warming up takes 2,500 frames.
Game& GameFor(bool play) {
  static std::unique_ptr<Game> game;
  static bool gamePlays = false;
  if (!game || gamePlays != play) {
    game.reset();
    game = std::make_unique<Game>(play, 42);
    gamePlays = play;
  }
  return *game;
}

void Frames(benchmark::State& state, bool play) {
  Game& game = GameFor(play);
  for (auto _ : state) game.world->Step(kDelta);
  state.counters["objects"] = static_cast<double>(game.world->ObjectCount());
}

void BM_TitleScreenFrame(benchmark::State& state) { Frames(state, false); }
void BM_PlayFrame(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
