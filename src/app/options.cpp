/*
 * Turns the command line into AppOptions, or into an exit code when the program should stop. CLI11
 * handles the flags, the help text and the fixed choices. The run length, the seed and the window
 * size are taken as plain text and checked afterwards, which allows stricter rules and messages
 * that state the accepted form. Settings that are not given keep the defaults already in the
 * caller's struct.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace vel {
namespace {

// The number checks of the run's length and seed: each answers an error text, empty when fine, and
// names what was given rather than a converted number.
std::string ParseFrames(const std::string& text, std::optional<int64_t>& out) {
  const std::string expected = "--frames: expected a whole number of frames from 1 to " +
                               std::to_string(kMaxRunFrames) + ", got \"" + text + "\"";
  // Digits only: strtoll by itself would skip leading spaces, take a sign and stop quietly at the
  // dot in "60.5".
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return expected;
  errno = 0;
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  // A number too long for long long is clamped by strtoll and flagged with ERANGE. The upper bound
  // keeps the count within a 32-bit int.
  if (errno == ERANGE || v < 1 || v > kMaxRunFrames) return expected;
  out = v;
  return {};
}

std::string ParseSeconds(const std::string& text, std::optional<double>& out) {
  char limit[32];
  // The limit is rounded down for the message: 2147483647 / 60 is about 35791394.1, shown as
  // 35791394, so the number quoted is itself accepted.
  std::snprintf(limit, sizeof limit, "%.0f", std::floor(kMaxRunSeconds));
  const std::string expected = std::string("--seconds: expected a number of seconds above 0 and up to ") +
                               limit + ", got \"" + text + "\"";
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Each test covers a different input. Empty text leaves end at the terminator, so it needs its
  // own check; "10s" stops at the s; strtod also reads "inf" and "nan", which isfinite refuses;
  // and a value too small for a double becomes 0 and fails the last lower bound.
  if (text.empty() || *end != '\0' || !std::isfinite(v) || !(v > 0) || v > kMaxRunSeconds) return expected;
  out = v;
  return {};
}

std::string ParseSeed(const std::string& text, std::optional<uint64_t>& out) {
  const std::string expected =
      "--seed: expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
  // The largest seed has 20 digits, so longer text is refused, leading zeros included. A 20-digit
  // number can still be too big, such as 18446744073709551616, and the ERANGE check below catches
  // it.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return expected;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return expected;
  out = v;
  return {};
}

}  // namespace

const char* Version() { return VELMIRA_VERSION; }

int ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Velmira: a winter platform game for young children"};
  cli.set_version_flag("--version", std::string("velmira ") + Version());
  std::string size;
  bool fullScreen = false, windowed = false;
  cli.add_flag("--headless", out.headless,
               "No window and no audio device: a fixed 60 Hz frame, offscreen drawing");
  auto* full = cli.add_flag("--fullscreen", fullScreen, "Start in full screen (this run only)");
  cli.add_flag("--windowed", windowed, "Start in a window (this run only)")->excludes(full);
  cli.add_flag("--demo", out.demo, "Play the built-in demo run");
  cli.add_option("--scene", out.scene, "Scene file to start (a resource path or a file)");
  // Kept as text until parsing is over, so that the checks above see exactly what was typed.
  std::string framesText, secondsText, seedText;
  auto* frames = cli.add_option("--frames", framesText, "Stop after this many frames");
  cli.add_option("--seconds", secondsText, "Stop after this much game time")->excludes(frames);
  cli.add_option("--replay", out.replay,
                 "Play the input events of this replay file (in a window too: fixed 1/60 s frames)");
  cli.add_option("--seed", seedText, "Seed of the random generator");
  cli.add_option("--dump", out.dump, "Write a JSON report of the scene at the end");
  cli.add_option("--log", out.log, "Also write the whole log (the developer's lines too) to this file");
  cli.add_flag("--verbose", out.verbose,
               "Show the developer's lines on stderr, not only warnings and errors");
  cli.add_flag("--console", out.console, "Show the log's last lines in the on-screen debug console");
  cli.add_option("--record", out.record,
                 "Write this run's input as a replay file (frames are then a fixed 1/60 s, as in --replay)");
  // Must come before the option is declared, because capture_default_str copies the current value
  // into the help text. An unset or empty variable leaves the struct's own default, and a
  // --renderer on the command line overrides both.
  if (const char* env = std::getenv("VELMIRA_RENDERER"); env && *env) out.renderer = env;
  cli.add_option("--renderer", out.renderer,
                 "How a window draws: auto (a hardware GL driver: SDL's accelerated renderer with vsync; a "
                 "software one or none: the CPU into the window, paced to the display), software, "
                 "accelerated; default: $VELMIRA_RENDERER, else auto")
      ->check(CLI::IsMember({"auto", "software", "accelerated"}))
      ->capture_default_str();
  cli.add_option("--screenshot", out.screenshot, "Save a PNG of the last frame");
  cli.add_option("--shots", out.shots, "Folder for the screenshots a replay's shot lines take")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--lang", out.lang,
                 "Language of the texts (en, ru); default: the stored choice or the system's")
      ->check(CLI::IsMember({"en", "ru"}));
  cli.add_option(
      "--assets", out.assets,
      "Folder (or zip) of the game's assets; default: $VELMIRA_ASSETS, next to the program, or the "
      "installed data folder");
  cli.add_option("--size", size, "Window or offscreen size in pixels, e.g. 1280x720");
  // Asking for help or the version also arrives here as an exception, one for which exit returns
  // 0.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the message (or the help, or the version); its own exit codes are its error
    // numbers, while a usage error of a command is 2 by custom.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // The count tells an option that was not given from one given as empty text, which is an error.
  // All three checks run before the loop starts, but only the first error is printed.
  for (const std::string& error : {cli.count("--frames") ? ParseFrames(framesText, out.frames) : "",
                                   cli.count("--seconds") ? ParseSeconds(secondsText, out.seconds) : "",
                                   cli.count("--seed") ? ParseSeed(seedText, out.seed) : ""})
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  // With neither flag the optional stays unset, so the stored choice applies. Both cannot be set
  // here, since the options exclude each other.
  if (fullScreen || windowed) out.fullScreen = fullScreen;
  if (!size.empty()) {
    std::smatch m;
    // The whole text must match, so "1280x720px" is refused. At most five digits a side means stoi
    // below cannot overflow.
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
