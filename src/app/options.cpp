#include "app/options.h"

#include <CLI/CLI.hpp>
#include <regex>

namespace vel {

const char* Version() { return VELMIRA_VERSION; }

int ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Velmira: a winter platform game for young children"};
  cli.set_version_flag("--version", std::string("velmira ") + Version());
  std::string size;
  std::optional<double> seconds;
  bool fullScreen = false, windowed = false;
  cli.add_flag("--headless", out.headless,
               "No window and no audio device: a fixed 60 Hz frame, offscreen drawing");
  auto* full = cli.add_flag("--fullscreen", fullScreen, "Start in full screen (this run only)");
  cli.add_flag("--windowed", windowed, "Start in a window (this run only)")->excludes(full);
  cli.add_flag("--demo", out.demo, "Play the built-in demo run");
  cli.add_option("--scene", out.scene, "Scene file to start (a resource path or a file)");
  auto* frames =
      cli.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
  cli.add_option("--seconds", seconds, "Stop after this much game time")
      ->check(CLI::PositiveNumber)
      ->excludes(frames);
  cli.add_option("--replay", out.replay, "Play the input events of this replay file");
  cli.add_option("--seed", out.seed, "Seed of the random generator");
  cli.add_option("--dump", out.dump, "Write a JSON report of the scene at the end");
  cli.add_option("--log", out.log, "Also write the log to this file");
  cli.add_option("--screenshot", out.screenshot, "Save a PNG of the last frame");
  cli.add_option("--lang", out.lang,
                 "Language of the texts (en, ru); default: the stored choice or the system's")
      ->check(CLI::IsMember({"en", "ru"}));
  cli.add_option("--size", size, "Window or offscreen size in pixels, e.g. 1280x720");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the message (or the help, or the version); its own exit codes are its error
    // numbers, while a usage error of a command is 2 by custom.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  out.seconds = seconds;
  if (fullScreen || windowed) out.fullScreen = fullScreen;
  if (!size.empty()) {
    std::smatch m;
    if (!std::regex_match(size, m, std::regex(R"((\d{1,5})x(\d{1,5}))"))) {
      std::fprintf(stderr, "--size: expected WIDTHxHEIGHT, e.g. 1280x720\n");
      return 2;
    }
    out.width = std::stoi(m[1]);
    out.height = std::stoi(m[2]);
    if (out.width < 16 || out.height < 16 || out.width > 8192 || out.height > 8192) {
      std::fprintf(stderr, "--size: each side must be 16 to 8192 pixels\n");
      return 2;
    }
  }
  return -1;
}

}  // namespace vel
