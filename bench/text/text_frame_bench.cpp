// A whole frame of the first level, drawn by the software renderer, with none or 20 UI texts on screen
// that do not change: their cost should be their glyphs alone, not a new layout (and best-fit search)
// on every draw. A third run recolours the 20 texts every frame, which must not lay them out either.
//   build/bench/text/text_frame_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/tiled/register_components.h"
#include "platform/tiled/tile_map.h"
#include "platform/video/camera.h"
#include "platform/video/register_components.h"
#include "platform/video/video.h"
#include "text/ui_text_renderer.h"

namespace vel {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  Log::SetConsoleEnabled(false);
  Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
  ComponentRegistry::Instance().Add<BoxCollider>();
  RegisterVideoComponents();
  RegisterTiledComponents();
}

// The level, a camera on its start, and `texts` labels in a grid over the view, each fitted to its
// box by the best-fit search, as the HUD's and the menu's texts are.
struct Scene {
  World world;
  std::vector<UiTextRenderer*> texts;
  explicit Scene(int count) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({20, 10, -50});
    cam->AddComponent<Camera>()->orthographicSize = 7.5f;
    GameObject* level = world.CreateObject("Level");
    level->transform()->SetPosition({0, 0, 5});
    auto* map = level->AddComponent<TileMap>();
    map->buildObjects = false;
    map->Load("Levels/level1.tmx");
    const char16_t* words[] = {u"Счёт 120", u"Здоровье 100", u"Начать игру", u"Продолжить", u"Об игре"};
    for (int i = 0; i < count; ++i) {
      GameObject* go = world.CreateObject("Text" + std::to_string(i));
      go->transform()->SetPosition({8.0f + 6.0f * static_cast<float>(i % 5), 5.0f + 3.0f * (i / 5), -1});
      go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
      auto* t = go->AddComponent<UiTextRenderer>();
      t->text = words[i % 5];
      t->rectSize = {400, 80};
      t->alignment = TextAnchor::MiddleCenter;
      t->resizeForBestFit = true;
      t->bestFitMin = 10;
      t->bestFitMax = 60;
      texts.push_back(t);
    }
  }
};

void Frames(benchmark::State& state, bool recolour) {
  Setup();
  Video::Open({.width = kWidth, .height = kHeight, .headless = true});
  {
    Scene scene(static_cast<int>(state.range(0)));
    Video::Attach(scene.world);
    for (int i = 0; i < 3; ++i) scene.world.Step(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
      if (recolour)
        for (UiTextRenderer* t : scene.texts)
          t->color = (++frame & 1) ? Color{1, 1, 0, 1} : Color{1, 1, 1, 1};
      scene.world.Step(1.0f / 60);
    }
    Video::Detach();
  }
  Video::Close();
}

void BM_LevelFrameWithTexts(benchmark::State& state) { Frames(state, false); }
void BM_LevelFrameRecolouringTexts(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_LevelFrameWithTexts)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameRecolouringTexts)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
