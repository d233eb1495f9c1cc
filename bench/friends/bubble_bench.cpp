// Laying out the speech bubble for a 120-character Russian greeting with a key's picture, beside one
// frame of play (the meeting test scene: player, friends, bubble, camera with its HUD) drawn by the
// software renderer at 1280 x 720; and a thousand bubbles in a row, which must leave no objects behind.
//   build/bench/friends/bubble_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "app/component_catalog.h"
#include "body/character_settings.h"
#include "core/m_ctrl.h"
#include "friends/bubble_text.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/video/video.h"

namespace vel {
namespace {

// 120 characters.
const std::string kGreeting =
    "Привет, Вельмира! Я Белочка. Всю ночь я искала свои орешки под ёлками, но снег всё засыпал. "
    "Поможешь их собрать? Ура-ура";

struct Play {
  World world;
  CharacterSettings* bunny = nullptr;  // its key is the carrot: the bubble shows the carrot's picture
  BubbleText* bubble = nullptr;
  Play() {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
    RegisterAllComponents();
    MCtrl::ResetSharedState();
    Video::Open({.width = 1280, .height = 720, .headless = true});
    world.LoadScene(std::string(VELMIRA_SOURCE_DIR) + "/tests/friends_meeting/meeting_scene.json");
    Video::Attach(world);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    bunny = world.FindPath("Friends/Bunny")->GetComponent<CharacterSettings>();
    bubble = MCtrl::bubbleText.Get();
  }
  ~Play() {
    Video::Detach();
    world.DestroyAllObjects();
    Video::Close();
    MCtrl::ResetSharedState();
  }
};

void BM_PlayFrame(benchmark::State& state) {
  Play play;
  for (auto _ : state) play.world.Step(1.0f / 60);
}

void BM_ShowBubble(benchmark::State& state) {
  Play play;
  for (auto _ : state)
    play.bubble->ShowBubble(
        play.bunny, false, kGreeting, [] {}, -1);
  state.counters["chars"] = static_cast<double>(play.bubble->ShownText().size());
}

void BM_ThousandBubbles(benchmark::State& state) {
  Play play;
  play.bubble->ShowBubble(play.bunny, false, kGreeting, nullptr, -1);
  play.world.Step(1.0f / 60);
  const size_t before = play.world.ObjectCount();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) play.bubble->ShowBubble(play.bunny, false, kGreeting, nullptr, -1);
    play.world.Step(1.0f / 60);  // the replaced pictures go at the end of the frame
  }
  state.counters["objectsBefore"] = static_cast<double>(before);
  state.counters["objectsAfter"] = static_cast<double>(play.world.ObjectCount());
}

BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowBubble)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandBubbles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
