// The shipped levels loaded from their three asset bundles (the winter valley, the frozen lake, the night
// forest) beside the winter level held by a scene.
// Each run starts cold: the bundles unmounted and every template forgotten. Timed: loading the scene
// and its first frame, in which the loader builds the level.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/component_catalog.h"
#include "platform/base/log.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/resources.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel {
namespace {

constexpr float kFrame = 1.0f / 60;

// The loader builds the level from the bundles under StreamingAssets/.
const char* kFromBundles = R"({"objects": [
  {"name": "LevelLoader", "components": [{"type": "LoadAssetBundleLocaly"}]}]})";

// The frozen lake's and the night forest's bundles, named by the loader as their own scenes name them.
const char* kLakeFromBundles = R"({"objects": [
  {"name": "LevelLoader", "components": [{"type": "LoadAssetBundleLocaly",
    "nameInBundle": "levels/lake/tile_map", "audioControllerBundle": "levels/lake/audiocontroller",
    "friendsBundle": "levels/lake/friends"}]}]})";
const char* kForestFromBundles = R"({"objects": [
  {"name": "LevelLoader", "components": [{"type": "LoadAssetBundleLocaly",
    "nameInBundle": "levels/forest/tile_map", "audioControllerBundle": "levels/forest/audiocontroller",
    "friendsBundle": "levels/forest/friends"}]}]})";

// The same pieces in the scene: the map with its friends, and the audio controller.
const char* kFromScene = R"({"objects": [
  {"name": "LevelLoader", "components": [{"type": "LoadAssetBundleLocaly"}]},
  {"name": "TileMap", "components": [{"type": "TileMap", "map": "Levels/level1.tmx",
                                      "partitionSizeX": 32, "partitionSizeY": 32}]},
  {"name": "AudioController", "components": [{"type": "AudioControl", "music_Menu": "Audio/Music/menu",
    "music_M22": "Audio/Music/level", "clip_Ouch": "Audio/Sfx/ouch", "clip_Select": "Audio/Sfx/select",
    "clip_Nyam": "Audio/Sfx/nyam", "clip_Bonus": "Audio/Sfx/bonus", "clip_Jump": "Audio/Sfx/jump",
    "clip_Water": "Audio/Sfx/water"}]}]})";

void Prepare() {
  Log::SetConsoleEnabled(false);
  RegisterAllComponents();
  Resources::UnmountAll();
  AssetBundle::UnloadAll();
  Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
}

void LoadLevel(benchmark::State& state, const char* sceneText) {
  Prepare();
  const std::string path = "/tmp/velmira-bundle-bench-scene.json";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs(sceneText, f);
  std::fclose(f);
  for (auto _ : state) {
    state.PauseTiming();
    Resources::UnmountAll();
    AssetBundle::UnloadAll();  // forgets the templates too
    Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
    Time::Reset();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    world->LoadScene(path);
    world->Step(kFrame);
    benchmark::DoNotOptimize(world->ObjectCount());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}

void BM_LevelFromBundles(benchmark::State& state) { LoadLevel(state, kFromBundles); }
void BM_LevelFromScene(benchmark::State& state) { LoadLevel(state, kFromScene); }
void BM_LakeFromBundles(benchmark::State& state) { LoadLevel(state, kLakeFromBundles); }
void BM_ForestFromBundles(benchmark::State& state) { LoadLevel(state, kForestFromBundles); }

BENCHMARK(BM_LevelFromBundles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFromScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LakeFromBundles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForestFromBundles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
