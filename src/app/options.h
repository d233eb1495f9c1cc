#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>

namespace vel {

// The longest run the command line accepts: frames counted in an int, about 414 days at 60 Hz.
inline constexpr int64_t kMaxRunFrames = 2147483647;
inline constexpr double kMaxRunSeconds = kMaxRunFrames / 60.0;

struct AppOptions {
  bool headless = false;
  std::optional<bool> fullScreen;  // --fullscreen or --windowed; unset: the stored choice
  bool demo = false;
  std::string scene = "Scenes/Game.json";
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::string replay;
  std::optional<uint64_t> seed;
  std::string dump;
  std::string log;
  std::string screenshot;
  std::string shots;              // folder for the replay's screenshots
  std::string lang;               // "en", "ru", or "" for the stored choice or the system's
  std::string assets;             // --assets DIR: the only place the assets are looked for
  std::string record;             // --record FILE: the run's input written as a replay
  std::string renderer = "auto";  // --renderer, else $VELMIRA_RENDERER: auto, software or accelerated
  bool verbose = false;           // the developer's lines on stderr too
  bool console = false;           // the developer's lines in the on-screen debug console
  int width = 1280;
  int height = 720;
};

// The game's version, as --version prints it.
const char* Version();

// Parses argv into `out`. Returns -1 to go on, or an exit code: 0 after --help or --version, 2 on a
// usage error (CLI11's message on stderr).
int ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace vel
