// The title menu played by the keyboard alone and by the gamepad alone, in the real game, in both
// languages and both window shapes: Start, Go, a walk, Escape (the pad's Start) into the pause menu,
// About and back, Continue, Escape again to resume, and Exit: tapped it leaves the game running, held
// for two seconds it quits with status zero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;
const std::string kGame = "assets/Scenes/Game.json";

// One gamepad button or keyboard key as the replay writes it: the keys it holds together.
using Keys = std::vector<std::string>;

std::string Hold(double at, double seconds, const Keys& keys) {
  std::string s;
  for (const std::string& k : keys) s += std::to_string(at) + " key down " + k + "\n";
  for (const std::string& k : keys) s += std::to_string(at + seconds) + " key up " + k + "\n";
  return s;
}
std::string Tap(double at, const Keys& keys) { return Hold(at, 0.1, keys); }

// The keys a way of playing uses. The pad's buttons hold what the event pump makes of them: A is
// Space, B is Return with PadB, Start is Escape, the d-pad the arrows.
struct Way {
  const char* name;
  Keys press, back, menu, down, up, walk;
};
const Way kKeyboard{"keys", {"Return"}, {"Escape"}, {"Escape"}, {"Down"}, {"Up"}, {"Right"}};
const Way kPad{"pad", {"Space"}, {"Return", "PadB"}, {"Escape"}, {"Down"}, {"Up"}, {"Right"}};
// W A S D move the focus as the arrows do; the keyboard's Space presses as Return does.
const Way kLetters{"letters", {"Space"}, {"Escape"}, {"Escape"}, {"S"}, {"W"}, {"D"}};

// The whole way, with the moments the tests look at.
constexpr double kOnAbout = 4.1, kResumed = 6.4, kExitTapped = 8.2, kQuitsAt = 10.5;
std::string Journey(const Way& w) {
  return Tap(0.5, w.press) +                    // Start: the loading screen
         Tap(1.0, w.press) +                    // Go: play
         Hold(1.5, 1.0, w.walk) +               // a few steps
         Tap(3.0, w.menu) +                     // the pause menu, focus on Continue
         Tap(3.5, w.down) +                     // About
         Tap(3.8, w.press) +                    // the about screen
         Tap(4.3, w.back) +                     // back to the pause menu, focus on About
         Tap(4.8, w.up) +                       // Continue
         Tap(5.0, w.press) +                    // play again
         Tap(5.5, w.menu) +                     // the pause menu
         Tap(6.0, w.back) +                     // resumes, as Continue does
         Tap(6.6, w.menu) +                     // the pause menu once more
         Tap(7.0, w.down) + Tap(7.2, w.down) +  // Exit
         Tap(7.5, w.press) +                    // a tap: nothing
         Hold(8.5, 2.2, w.press);               // held: the game quits at 10.5 s
}

struct Case {
  Way way;
  const char* lang;
  const char* size;
};
std::string Name(const Case& c) {
  std::string size = c.size;
  size[size.find('x')] = '_';
  return std::string(c.way.name) + "_" + c.lang + "_" + size;
}
void PrintTo(const Case& c, std::ostream* os) { *os << Name(c); }

class MenuByKeys : public testing::TestWithParam<Case> {
 protected:
  RunResult Play(const std::string& replay, double seconds) {
    const fs::path file =
        fs::temp_directory_path() / ("vel-menu-keys-" + std::to_string(::getpid()) + "-" + Name(GetParam()) +
                                     "-" + std::to_string(runs++) + ".txt");
    std::ofstream(file) << replay;
    RunArgs a{kGame, file.string(), Seconds(seconds)};
    a.assets = "";
    a.size = GetParam().size;
    a.extra = std::string("--lang ") + GetParam().lang;
    RunResult r = RunGame(a);
    fs::remove(file);
    return r;
  }
  int runs = 0;
};

bool Paused(const RunResult& r) { return r.dump["state"].value("pause", false); }
size_t Find(const std::string& log, const std::string& what, size_t from) {
  const size_t at = log.find(what, from);
  return at == std::string::npos ? at : at + what.size();
}

TEST_P(MenuByKeys, FromTheTitleIntoPlayAndBackAndOutByHoldingExit) {
  const std::string replay = Journey(GetParam().way);

  RunResult all = Play(replay, 14);
  ASSERT_EQ(all.exitCode, 0) << all.log;
  EXPECT_NEAR(all.dump.value("frames", 0), kQuitsAt * 60, 3) << all.log;  // quit, not run out
  EXPECT_TRUE(Paused(all));
  EXPECT_EQ(all.dump["menu"]["focused"], "BtnExit");
  // Every step, in order.
  size_t at = 0;
  for (const char* step :
       {"Menu keys: BtnStart pressed", "Menu keys: BtnGo pressed", "Menu keys: BtnAbout pressed",
        "Menu keys: back", "Menu keys: BtnStart pressed", "Menu keys: back to play, as Continue",
        "Menu keys: holding Exit", "Menu keys: holding Exit", "Menu: Exit held, quitting"}) {
    at = Find(all.log, step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << all.log;
  }
  EXPECT_EQ(all.CountPlayed("Audio/Music/menu"), 4);   // the title and three pauses
  EXPECT_EQ(all.CountPlayed("Audio/Music/level"), 3);  // Go, Continue, the back key
  EXPECT_FALSE(all.HasWarningBesides("comes after the run ends")) << all.log;

  RunResult about = Play(replay, kOnAbout);
  EXPECT_EQ(about.dump["menu"]["screen"], "About");
  EXPECT_EQ(about.dump["menu"]["focused"], "BtnBack");
  EXPECT_TRUE(Paused(about));

  RunResult resumed = Play(replay, kResumed);
  EXPECT_FALSE(Paused(resumed));
  EXPECT_FALSE(resumed.dump["menu"]["active"]);
  const float startX = 14;  // where the winter level puts her
  EXPECT_GT(At(resumed.Subject("player")["position"], 0), startX + 1) << "the walk";

  RunResult tapped = Play(replay, kExitTapped);
  ASSERT_EQ(tapped.exitCode, 0);
  EXPECT_NEAR(tapped.dump.value("frames", 0), kExitTapped * 60, 1);  // still running
  EXPECT_TRUE(Paused(tapped));
  EXPECT_EQ(tapped.dump["menu"]["screen"], "Main");
  EXPECT_EQ(tapped.dump["menu"]["focused"], "BtnExit");
  EXPECT_EQ(tapped.dump["menu"]["exitHold"], 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuByKeys,
                         testing::Values(Case{kKeyboard, "en", "128x72"}, Case{kKeyboard, "ru", "128x72"},
                                         Case{kKeyboard, "en", "72x128"}, Case{kKeyboard, "ru", "72x128"},
                                         Case{kPad, "en", "128x72"}, Case{kPad, "ru", "128x72"},
                                         Case{kPad, "en", "72x128"}, Case{kPad, "ru", "72x128"},
                                         Case{kLetters, "en", "128x72"}),
                         [](const testing::TestParamInfo<Case>& i) { return Name(i.param); });

}  // namespace
}  // namespace vel::scenario
