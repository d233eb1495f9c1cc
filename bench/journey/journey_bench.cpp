// What the journey costs in a frame: writing the progress (at a friend helped, a level's end) beside
// the same bytes written without the rename, and building the next level from its bundles as the way on
// does (the scene loaded again and its first frame, in which the loader asks the journey which bundles).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/component_catalog.h"
#include "journey/journey.h"
#include "journey/progress_store.h"
#include "platform/base/log.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::temp_directory_path() / ("velmira-journey-bench-" + std::to_string(::getpid()));

// Three levels reached, every friend of each helped: larger than any journey writes today.
Progress Typical() {
  Progress p;
  for (const char* level : {"winter", "lake", "forest"}) {
    p.Reach(level);
    for (int i = 0; i < 8; ++i) p.Help(level, "Friend" + std::to_string(i));
  }
  p.current = "forest";
  return p;
}

void BM_ProgressSave(benchmark::State& state) {
  fs::create_directories(kDir);
  ProgressStore store(kDir.string());
  const Progress p = Typical();
  for (auto _ : state) benchmark::DoNotOptimize(store.Save(p));
  fs::remove_all(kDir);
}

// The floor: the same text written in place, no temporary file and no rename.
void BM_PlainWrite(benchmark::State& state) {
  fs::create_directories(kDir);
  const std::string text = ProgressStore::ToText(Typical());
  const std::string path = (kDir / "plain.json").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    benchmark::DoNotOptimize(std::fclose(f));
  }
  fs::remove_all(kDir);
}

const char* kGame = R"({"objects": [
  {"name": "LevelLoader", "components": [{"type": "LoadAssetBundleLocaly"}]}]})";

void BM_NextLevelFromBundles(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  RegisterAllComponents();
  fs::create_directories(kDir);
  Journey::progressFolder = kDir.string();
  const std::string scene = (kDir / "scene.json").string();
  std::FILE* f = std::fopen(scene.c_str(), "wb");
  std::fputs(kGame, f);
  std::fclose(f);
  for (auto _ : state) {
    state.PauseTiming();
    Resources::UnmountAll();
    AssetBundle::UnloadAll();  // cold: the bundles unmounted, the templates forgotten
    Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
    Time::Reset();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    world->LoadScene(scene);
    world->Step(1.0 / 60);
    benchmark::DoNotOptimize(world->ObjectCount());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  Journey::progressFolder.clear();
  fs::remove_all(kDir);
}

BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextLevelFromBundles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
