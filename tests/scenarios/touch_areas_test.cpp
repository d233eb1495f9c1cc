// Every place a finger can press is big enough for a small one and apart from the others, on every
// screen the game shows (the title, the about screen with the maker's logo, the loading screen, the
// pause menu, and play with the on-screen joystick and jump button), at 1280x720, 720x1280 and
// 640x360: each side at least 12 % of the screen's short side, no two areas overlapping. The areas
// are the ones the dump lists as pressable at that moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "logo_scene.h"
#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

std::string Press(double at, const char* key) {
  return std::to_string(at) + " key down " + key + "\n" + std::to_string(at + 0.05) + " key up " + key + "\n";
}

struct Screen {
  const char* name;
  std::string replay;
  double seconds;
  std::set<std::string> areas;  // what must be among the pressable places
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"title", "", 0.5, {"BtnStart", "BtnAbout", "BtnExit", "ParentsCorner"}},
      {"about", Press(0.3, "Down") + Press(0.5, "Return"), 1.5, {"BtnBack", "BrellinLogo"}},
      {"loading", Press(0.3, "Return"), 1.0, {"BtnGo"}},
      {"pause",
       Press(0.3, "Return") + Press(0.6, "Return") + Press(1.2, "Escape"),
       1.6,
       {"BtnStart", "BtnAbout", "BtnExit", "ParentsCorner"}},
      {"play", Press(0.3, "Return") + Press(0.6, "Return"), 1.6, {"stick", "jump", "HeartPanel"}},
  };
  return screens;
}

class TouchAreas : public testing::TestWithParam<const char*> {};

TEST_P(TouchAreas, BigEnoughForSmallFingersAndApartOnEveryScreen) {
  const std::string size = GetParam();
  const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
  const float least = 0.12f * std::min(w, h);
  for (const Screen& s : Screens()) {
    SCOPED_TRACE(s.name);
    const fs::path replay = fs::temp_directory_path() /
                            ("vel-touch-" + std::to_string(::getpid()) + "-" + s.name + size + ".txt");
    std::ofstream(replay) << s.replay;
    RunArgs a{SceneWithLogoAddress(), s.replay.empty() ? "" : replay.string(), Seconds(s.seconds)};
    a.assets = "";
    a.size = size;
    a.extra = "--lang ru";
    RunResult r = RunGame(a);
    fs::remove(replay);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const Json areas = r.dump["menu"]["touchAreas"];
    std::set<std::string> names;
    for (const Json& a : areas) names.insert(a.value("name", ""));
    for (const std::string& want : s.areas) EXPECT_TRUE(names.count(want)) << want << " in " << areas;
    for (size_t i = 0; i < areas.size(); ++i) {
      const Json& a = areas[i]["box"];
      SCOPED_TRACE(areas[i].dump());
      EXPECT_GE(At(a, 2) - At(a, 0), least);
      EXPECT_GE(At(a, 3) - At(a, 1), least);
      EXPECT_GE(At(a, 0), -0.5f);  // inside the window
      EXPECT_GE(At(a, 1), -0.5f);
      EXPECT_LE(At(a, 2), w + 0.5f);
      EXPECT_LE(At(a, 3), h + 0.5f);
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const Json& b = areas[j]["box"];
        const bool apart =
            At(a, 2) <= At(b, 0) || At(b, 2) <= At(a, 0) || At(a, 3) <= At(b, 1) || At(b, 3) <= At(a, 1);
        EXPECT_TRUE(apart) << areas[j].dump();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TouchAreas, testing::Values("1280x720", "720x1280", "640x360"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           n[n.find('x')] = '_';
                           return n;
                         });

}  // namespace
}  // namespace vel::scenario
