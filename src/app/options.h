#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>

namespace vel {

struct AppOptions {
  bool headless = false;
  bool windowed = false;
  bool demo = false;
  std::string scene = "Scenes/Game.json";
  std::optional<int> frames;
  std::optional<double> seconds;
  std::string replay;
  std::optional<uint64_t> seed;
  std::string dump;
  std::string log;
  std::string screenshot;
  std::string lang;
  int width = 1280;
  int height = 720;
};

// Parses argv into `out`. Returns -1 to go on, or an exit code (0 after --help, 2 on bad arguments).
int ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace vel
