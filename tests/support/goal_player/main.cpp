// velmira-goal-player: the game run headless by the goal-seeking player, with bursts of random input
// in between. Its own options come first; the rest are the game's (--headless --seconds --dump ...).
//   velmira-goal-player [--level BUNDLE] [--bursts FILE] [--report FILE] -- GAME OPTIONS
// --level names the level's tile-map bundle under AndroidAssetBundles/ (default: the scene's own);
// --bursts holds replay lines, each burst opened by a line "burst", times from the burst's start;
// --report gets the reach as JSON: farthest x, friends met, locks opened, whether the exit was reached.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "camera/load_asset_bundle_localy.h"
#include "goal_player/goal_player.h"
#include "platform/core/application.h"
#include "platform/core/world.h"

namespace {

bool ReadBursts(const std::string& path, std::vector<vel::Replay>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line, block;
  bool any = false;
  auto flush = [&] {
    if (any) out.push_back(vel::Replay::Parse(block, path));
    block.clear();
  };
  while (std::getline(in, line)) {
    if (line.rfind("burst", 0) == 0) {
      flush();
      any = true;
      continue;
    }
    block += line + "\n";
  }
  flush();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string level, bursts, report;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& to) {
      if (i + 1 >= argc) return false;
      to = argv[++i];
      return true;
    };
    if (a == "--level" || a == "--bursts" || a == "--report") {
      if (!value(a == "--level" ? level : a == "--bursts" ? bursts : report)) {
        std::fprintf(stderr, "%s: a value is needed\n", a.c_str());
        return 2;
      }
    } else if (a != "--") {
      rest.push_back(argv[i]);
    }
  }
  vel::AppOptions options;
  if (int code = vel::ParseOptions(static_cast<int>(rest.size()), rest.data(), options); code >= 0)
    return code;
  vel::GoalPlayer::Options play;
  play.width = options.width;
  play.height = options.height;
  if (!bursts.empty() && !ReadBursts(bursts, play.bursts)) {
    std::fprintf(stderr, "velmira-goal-player: cannot read the bursts %s\n", bursts.c_str());
    return 1;
  }
  std::unique_ptr<vel::GoalPlayer> player;
  const int code = vel::RunGame(options, [&](vel::World& world) {
    if (!level.empty())
      for (auto* loader : world.FindObjectsOfType<vel::LoadAssetBundleLocaly>(true)) {
        loader->nameInBundle = level;
        // A level of its own ("levels/<name>/tile_map") has its audio controller and friends beside it.
        const std::string own = "/tile_map";
        if (level.rfind("levels/", 0) == 0 && level.size() > own.size() &&
            level.compare(level.size() - own.size(), own.size(), own) == 0) {
          const std::string folder = level.substr(0, level.size() - own.size());
          loader->audioControllerBundle = folder + "/audiocontroller";
          loader->friendsBundle = folder + "/friends";
        }
      }
    player = std::make_unique<vel::GoalPlayer>(world, play);
    world.AddHook(vel::FramePhase::Input, [&] {
      player->Step();
      if (player->Finished()) vel::Application::Quit();
    });
  });
  if (player && !report.empty()) {
    std::ofstream out(report);
    out << player->Report().dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "velmira-goal-player: cannot write the report %s\n", report.c_str());
      return 1;
    }
  }
  return code;
}
