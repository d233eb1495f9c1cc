#pragma once
// Runs the real game binary headless on a scene with a replay and reads back its dump and log.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace vel::scenario {

using Json = nlohmann::json;

struct RunResult {
  int exitCode = -1;
  Json dump;
  std::string log;

  // The player's or a friend's entry ("player", or a friend's object path), null when absent.
  Json Subject(const std::string& who) const {
    if (who == "player") return dump.value("player", Json());
    for (const Json& f : dump.value("friends", Json::array()))
      if (f.value("path", "") == who) return f;
    return Json();
  }
  Json Object(const std::string& path) const {
    for (const Json& o : dump.value("objects", Json::array()))
      if (o.value("path", "") == path) return o;
    return Json();
  }
  int CountPlayed(const std::string& clip) const {
    int n = 0;
    for (const Json& a : dump.value("audio", Json::array())) n += a.value("clip", "") == clip;
    return n;
  }
  bool LogHas(const std::string& text) const { return log.find(text) != std::string::npos; }
  // A warning line without `besides` in it.
  bool HasWarningBesides(const std::string& besides) const {
    for (size_t at = log.find("[warning]"); at != std::string::npos; at = log.find("[warning]", at + 1)) {
      const std::string line = log.substr(at, log.find('\n', at) - at);
      if (line.find(besides) == std::string::npos) return true;
    }
    return false;
  }
};

struct RunArgs {
  std::string scene;   // relative to the source folder
  std::string replay;  // "" for none
  std::string length;  // "--seconds 2" or "--frames 32"
  // The scenario levels live in a staged copy of the assets (see CMakeLists.txt); "" keeps ./assets.
  std::string assets = SCENARIO_ASSETS;
  // Drawing costs per pixel; the motion does not care how large the screen is.
  std::string size = "32x18";
  std::string screenshot;  // "" for none
  std::string extra;       // more options, e.g. "--lang ru"
  std::string env;         // more environment, e.g. "VELMIRA_PREFS_DIR=/tmp/x"
};

inline std::string Seconds(double s) { return "--seconds " + std::to_string(s); }
inline std::string Frames(int n) { return "--frames " + std::to_string(n); }

inline RunResult RunGame(const RunArgs& a) {
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("vel-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  const std::string dump = (dir / "dump.json").string(), log = (dir / "log.txt").string();
  std::string cmd =
      std::string("cd ") + VELMIRA_SOURCE_DIR + " && " +
      (a.assets.empty() ? "" : "VELMIRA_ASSETS=" + a.assets + " ") + (a.env.empty() ? "" : a.env + " ") +
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + VELMIRA_BINARY + " --headless --size " + a.size +
      " --scene " + a.scene + (a.replay.empty() ? "" : " --replay " + a.replay) + " " + a.length +
      (a.screenshot.empty() ? "" : " --screenshot " + a.screenshot) + (a.extra.empty() ? "" : " " + a.extra) +
      " --dump " + dump + " --log " + log + " > /dev/null 2>&1";
  RunResult r;
  int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream d(dump);
  if (d) r.dump = Json::parse(d, nullptr, false);
  std::stringstream ss;
  ss << std::ifstream(log).rdbuf();
  r.log = ss.str();
  fs::remove_all(dir);
  return r;
}

inline float At(const Json& v, int i) {
  return v.is_array() && static_cast<int>(v.size()) > i ? v[i].get<float>() : NAN;
}

}  // namespace vel::scenario
