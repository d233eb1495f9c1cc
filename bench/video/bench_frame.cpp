// Drawing a frame of a test level with the software renderer, against a floor that draws the same
// visible quads as plain rectangle copies; the same view in a level ten times as long; and loading a
// 1000 × 200 tile map.
//   build-video/bench/video/bench_video --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "floor.h"
#include "level_gen.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/tiled/register_components.h"
#include "platform/tiled/tile_map.h"
#include "platform/video/camera.h"
#include "platform/video/register_components.h"
#include "platform/video/render_system.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_animator.h"
#include "platform/video/texture.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"

namespace vel {
namespace {

// Fixture for the whole process. It mounts the game's assets and then a temporary folder holding
// the generated maps, so Resources can load both by relative path. The destructor deletes the
// folder with everything in it.
struct Setup {
  std::filesystem::path dir;
  Setup() {
    Log::SetConsoleEnabled(false);
    // The process id in the name keeps two runs at the same time from overwriting or deleting each
    // other's maps.
    dir = std::filesystem::temp_directory_path() / ("vel-bench-video-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Levels");
    Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
    Resources::Mount(dir.string());
    ComponentRegistry::Instance().Add<BoxCollider>();
    RegisterVideoComponents();
    RegisterTiledComponents();
    // Small: 240 × 30 tiles (480 units); large: ten times as long. Same seed: the first screens match.
    Write("Levels/bench_small.tmx", bench::MakeLevelTmx(240, 30, 1));
    Write("Levels/bench_large.tmx", bench::MakeLevelTmx(2400, 30, 1));
    // At 200 rows this map takes the tall branch of MakeLevelTmx: its surface starts near row 133
    // and moves by up to 4 rows at a step, where the 30-row maps move by at most 1.
    Write("Levels/bench_huge.tmx", bench::MakeLevelTmx(1000, 200, 2));
  }
  ~Setup() { std::filesystem::remove_all(dir); }
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(dir / rel) << text;
    // Beside the game's tileset, which the maps name relatively.
  }
};

// A function-local static, so the maps are written on the first call and every later call returns
// the same fixture. Each benchmark body calls this before it loads a map; the folder goes when the
// program exits normally.
Setup& S() {
  static Setup s;
  return s;
}

// A level scene: the map, a character every 6 units (animated), an item every 4 units, a camera.
struct Level {
  World world;
  Camera* camera = nullptr;
  // `lengthUnits` has to match the map by hand: a tile is 2 units wide, so 240 tiles make 480
  // units. It only bounds the two loops below, which place 80 characters and 120 items at 480
  // units, 800 and 1200 at 4800.
  explicit Level(const std::string& map, float lengthUnits) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // The same fixed spot for both level lengths. As the maps share their first columns, the view
    // shows the same tiles and only what lies outside it differs.
    cam->transform()->SetPosition({40, 12, -50});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 7.5f;
    GameObject* m = world.CreateObject("Level");
    m->transform()->SetPosition({0, 0, 5});
    auto* tm = m->AddComponent<TileMap>();
    tm->buildObjects = false;
    tm->Load(map);
    const char* chars[] = {"player_walk_0", "snowman_walk_0", "bunny_walk_0", "fox_walk_0"};
    const char* clips[] = {"player_walk", "snowman_walk", "bunny_walk", "fox_walk"};
    int i = 0;
    for (float x = 3; x < lengthUnits; x += 6, ++i) {
      GameObject* go = world.CreateObject("Friend");
      go->transform()->SetPosition({x, 12, 0});
      auto* s = go->AddComponent<Sprite>();
      s->collection = "Characters";
      s->SetSprite(chars[i % 4]);
      // Every odd character is mirrored by a negative x scale. With four pictures in turn, those
      // are always the snowman and the fox, so a frame holds both mirrored and unmirrored quads.
      if (i % 2) s->SetScale({-1, 1, 1});
      auto* a = go->AddComponent<SpriteAnimator>();
      a->clip = clips[i % 4];
    }
    for (float x = 1; x < lengthUnits; x += 4) {
      GameObject* go = world.CreateObject("Item");
      go->transform()->SetPosition({x, 16, 1});
      auto* s = go->AddComponent<Sprite>();
      s->collection = "Items";
      s->SetSprite("item_gift");
    }
  }
};

// Times whole world steps with the world attached to Video, so updating the objects counts as well
// as drawing them. `length` is passed on to Level and must fit the map.
void Frame(benchmark::State& state, const char* map, float length) {
  S();
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Video::Open({.width = w, .height = h, .headless = true});
  {
    // The inner block ends the level's life before Video::Close, while Detach runs when the world
    // still exists. Keep that order: the world's components use what Video has opened.
    Level level(map, length);
    Video::Attach(level.world);
    // Three steps outside the timing, so work done only on the first frames does not count in the
    // average.
    for (int i = 0; i < 3; ++i) level.world.Step(1.0f / 60);
    for (auto _ : state) level.world.Step(1.0f / 60);
    // Built once after the timed loop, only to report how many quads and batches the view holds.
    DrawList list;
    RenderSystem::Build(level.world, *level.camera, w, h, list);
    state.counters["quads"] = list.QuadCount();
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    Video::Detach();
  }
  Video::Close();
}

void BM_FrameSmallLevel(benchmark::State& state) { Frame(state, "Levels/bench_small.tmx", 480); }
// Against the small level this shows what the content outside the view costs, since the visible
// part is the same.
void BM_FrameLargeLevel(benchmark::State& state) { Frame(state, "Levels/bench_large.tmx", 4800); }

// The floor: the same visible quads as plain rectangle copies from the same pictures, after a clear;
// or with the scaled ones copied one to one from pictures scaled before the timing.
void FrameFloor(benchmark::State& state, bool prescaled) {
  S();
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Video::Open({.width = w, .height = h, .headless = true});
  {
    Level level("Levels/bench_small.tmx", 480);
    // One step without attaching the world to Video, to bring the objects up to date before their
    // quads are collected.
    level.world.Step(1.0f / 60);
    DrawList list;
    RenderSystem::Build(level.world, *level.camera, w, h, list);
    SDL_Renderer* r = VideoNative::Renderer();
    // Floor keeps plain SDL_Texture pointers taken from the level's textures, so the level and
    // Video must both outlive the drawing loop.
    bench::Floor floor;
    floor.Add(list, r, prescaled);
    for (auto _ : state) floor.Draw(r, {40, 60, 90, 255});
    state.counters["copies"] = floor.Copies();
    state.counters["triangles"] = floor.Triangles();
  }
  Video::Close();
}

void BM_FrameFloor(benchmark::State& state) { FrameFloor(state, false); }
void BM_FrameFloorPrescaled(benchmark::State& state) { FrameFloor(state, true); }

// Times creating the object and loading its map. No video is opened and the world is never
// stepped, so neither drawing nor updating is in the figure.
void BM_LoadMap1000x200(benchmark::State& state) {
  S();
  World world;
  int colliders = 0, solid = 0;
  for (auto _ : state) {
    GameObject* go = world.CreateObject("Level");
    auto* tm = go->AddComponent<TileMap>();
    tm->buildObjects = false;
    tm->Load("Levels/bench_huge.tmx");
    // Read inside the loop because the object is destroyed before the iteration ends; the last
    // values are reported below.
    colliders = tm->ColliderCount();
    solid = tm->SolidTileCount();
    state.PauseTiming();
    // The old map is removed with the clock stopped, so iterations do not pile up maps in the
    // world and the removal is not charged to loading.
    world.DestroyImmediate(go);
    state.ResumeTiming();
  }
  state.counters["colliders"] = colliders;
  state.counters["solidTiles"] = solid;
}

// Each Args pair is the output width and height, read back through state.range(0) and
// state.range(1).
BENCHMARK(BM_FrameFloor)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFloorPrescaled)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSmallLevel)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLargeLevel)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMap1000x200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
