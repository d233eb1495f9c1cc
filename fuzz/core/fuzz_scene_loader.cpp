// Scene and template JSON from arbitrary bytes: the loader must report and go on, never crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/component_catalog.h"
#include "platform/base/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/world.h"

// Every input overwrites the same temporary file, which then serves first as a scene and then as a
// template.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once per process. The process id in the name keeps fuzzers running side by side from
  // overwriting each other's file.
  static const std::string path = [] {
    vel::RegisterAllComponents();
    vel::Log::SetConsoleEnabled(false);
    return (std::filesystem::temp_directory_path() /
            ("vel-fuzz-scene-" + std::to_string(::getpid()) + ".json"))
        .string();
  }();
  {
    // The inner scope closes the stream, so the bytes are in the file before the loader opens it.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The path stays the same from input to input, so a template remembered from the last one would
  // stand in for the new bytes.
  vel::SceneLoader::ForgetTemplates();
  vel::World world;
  world.LoadScene(path);
  world.Instantiate(path, nullptr);
  world.Step(1.0f / 60.0f);
  return 0;
}
