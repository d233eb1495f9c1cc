// Pictures of the focused buttons on every menu screen, by keys, in both languages and window shapes:
// the title with Start focused, Exit half held (its ring half full), the about screen, the loading
// screen and the pause menu. They land in shots/menu_keys of the build folder; the dump tells which
// button has the focus at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

std::string Press(double at, const char* key, double seconds = 0.05) {
  return std::to_string(at) + " key down " + key + "\n" + std::to_string(at + seconds) + " key up " + key +
         "\n";
}
std::string Shot(double at, const std::string& name) { return std::to_string(at) + " shot " + name + "\n"; }

struct Shape {
  const char* size;
  const char* lang;
};
std::string Name(const Shape& s) {
  std::string size = s.size;
  size[size.find('x')] = '_';
  return size + "_" + s.lang;
}
void PrintTo(const Shape& s, std::ostream* os) { *os << Name(s); }

class MenuPictures : public testing::TestWithParam<Shape> {};

TEST_P(MenuPictures, EveryScreenShowsItsFocusedButton) {
  const Shape& s = GetParam();
  const std::string n = Name(s);
  const std::string replay = Shot(0.4, n + "_title") + Press(0.5, "Down") + Press(0.7, "Down") +
                             Press(1.0, "Return", 1.2) + Shot(2.0, n + "_exit_held") + Press(2.5, "Up") +
                             Press(2.8, "Return") + Shot(3.8, n + "_about") + Press(4.0, "Escape") +
                             Press(4.3, "Up") + Press(4.5, "Return") + Shot(5.0, n + "_loading") +
                             Press(5.2, "Return") + Press(6.0, "Escape") + Shot(6.5, n + "_pause");
  const fs::path shots = fs::path(SCENARIO_SHOTS) / "menu_keys";
  fs::create_directories(shots);
  const fs::path file = fs::temp_directory_path() / ("vel-menu-pictures-" + std::to_string(::getpid()) + n);
  std::ofstream(file) << replay;
  for (const char* shot : {"_title", "_exit_held", "_about", "_loading", "_pause"})
    fs::remove(shots / (n + shot + ".png"));
  RunArgs a{"assets/Scenes/Game.json", file.string(), Seconds(6.6)};
  a.assets = "";
  a.size = s.size;
  a.extra = std::string("--lang ") + s.lang + " --shots " + shots.string();
  RunResult r = RunGame(a);
  fs::remove(file);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  for (const char* shot : {"_title", "_exit_held", "_about", "_loading", "_pause"})
    EXPECT_TRUE(fs::exists(shots / (n + shot + ".png"))) << shot;
  EXPECT_EQ(r.dump["menu"]["focused"], "BtnStart");  // Continue, in the pause menu
  EXPECT_TRUE(r.dump["menu"]["continueMode"]);
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuPictures,
                         testing::Values(Shape{"1280x720", "en"}, Shape{"1280x720", "ru"},
                                         Shape{"720x1280", "en"}, Shape{"720x1280", "ru"}),
                         [](const testing::TestParamInfo<Shape>& i) { return Name(i.param); });

}  // namespace
}  // namespace vel::scenario
