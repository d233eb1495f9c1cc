// The title menu played by the keyboard alone and by the gamepad alone, in the real game, in both
// languages and both window shapes: Start, Go, a walk, Escape (the pad's Start) into the pause menu,
// About and back, Continue, Escape again to resume, and Exit: tapped it leaves the game running, held
// for two seconds it quits with status zero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logo_scene.h"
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

// What a child (or a loose cable) may do to the menu at awkward moments: each gives one action at
// most, leaves nothing stuck and keeps the game running.
constexpr int kW = 128, kH = 72;
std::string Pixel(float x, float y) {  // the camera's units (26 across the height) to pixels
  const float k = kH / 26.0f;
  return std::to_string(static_cast<int>(std::lround(kW / 2.0f + x * k))) + " " +
         std::to_string(static_cast<int>(std::lround(kH / 2.0f + y * k)));
}
std::string Click(double at, float x, float y) {
  return std::to_string(at) + " mouse down 0 " + Pixel(x, y) + "\n" + std::to_string(at + 0.05) +
         " mouse up 0 " + Pixel(x, y) + "\n";
}
RunResult PlaySmall(const std::string& replay, double seconds, const std::string& scene = kGame) {
  static int n = 0;
  const fs::path file =
      fs::temp_directory_path() / ("vel-menu-bad-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::ofstream(file) << replay;
  RunArgs a{scene, file.string(), Seconds(seconds)};
  a.assets = "";
  a.size = std::to_string(kW) + "x" + std::to_string(kH);
  a.extra = "--seed 7 --lang en";
  RunResult r = RunGame(a);
  fs::remove(file);
  return r;
}
constexpr float kAboutY = -2.31f;
constexpr float kBackY = 5 * 0.26f - 13 + 1.6f;

TEST(MenuBadInput, KeysAndPointerInOneFrameOnDifferentButtonsDoOneThing) {
  // The click on About ends in the frame Return presses the focused Start.
  const std::string replay = Click(0.5, 0, kAboutY) + "0.55 key down Return\n0.6 key up Return\n";
  RunResult r = PlaySmall(replay, 1.5);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["menu"]["screen"], "About");
  EXPECT_EQ(r.dump["menu"]["focused"], "BtnBack");
  EXPECT_FALSE(r.LogHas("Menu keys: BtnStart pressed"));
  EXPECT_FALSE(r.LogHas("Menu keys: BtnBack pressed"));
  EXPECT_FALSE(r.Object("Main Camera/MainMenu/loadingScrObj").is_object());
}

TEST(MenuBadInput, FocusMovedOnAScreenBeingDestroyedLandsOnTheNextScreen) {
  // Back clicked and Down pressed in one frame; then Go pressed by Return with Down in its frame.
  const std::string replay =
      "0.3 key down Down\n0.35 key up Down\n0.5 key down Return\n0.55 key up Return\n" +
      Click(1.0, 0, kBackY) + "1.05 key down Down\n1.1 key up Down\n" +
      "1.5 key down Up\n1.55 key up Up\n1.8 key down Return\n1.85 key up Return\n" +
      "2.3 key down Return\n2.3 key down Down\n2.35 key up Return\n2.35 key up Down\n";
  RunResult back = PlaySmall(replay, 1.3);
  ASSERT_EQ(back.exitCode, 0) << back.log;
  EXPECT_EQ(back.dump["menu"]["screen"], "Main");
  EXPECT_EQ(back.dump["menu"]["focused"], "BtnAbout");  // where the title's focus was; the Down waited
  RunResult played = PlaySmall(replay, 3);
  ASSERT_EQ(played.exitCode, 0) << played.log;
  EXPECT_FALSE(played.dump["state"]["pause"]);
  EXPECT_EQ(played.CountPlayed("Audio/Music/level"), 1);
}

TEST(MenuBadInput, AResizeKeepsTheFocusOnTheSameButtonAndItsBar) {
  const std::string replay =
      "0.3 key down Down\n0.35 key up Down\n0.5 key down Down\n0.55 key up Down\n"
      "1.0 resize 72 128\n1.5 resize 64 36\n2.0 resize 72 128\n";
  RunResult r = PlaySmall(replay, 2.5);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["menu"]["focused"], "BtnExit");
  const Json bar = r.Object("Main Camera/MainMenu/FocusBar"), exit = r.Object("Main Camera/MainMenu/BtnExit");
  ASSERT_TRUE(bar.is_object());
  EXPECT_NEAR(At(bar["position"], 0), At(exit["position"], 0), 1e-3);
  EXPECT_NEAR(At(bar["position"], 1), At(exit["position"], 1), 1e-3);
  EXPECT_EQ(r.dump["state"]["screen"]["pixels"][1], 128);
}

TEST(MenuBadInput, APadLetGoWhileHoldingExitLeavesNothingHeld) {
  // A pad unplugged lets go of every button it held (the event pump's key ups); here the A button
  // (Space) held on Exit for a second, then let go so.
  const std::string replay =
      "0.3 key down Down\n0.35 key up Down\n0.5 key down Down\n0.55 key up Down\n"
      "1.0 key down Space\n2.0 key up Space\n";
  RunResult r = PlaySmall(replay, 4);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_NEAR(r.dump.value("frames", 0), 240, 1);
  EXPECT_EQ(r.dump["menu"]["exitHold"], 0);
  EXPECT_FALSE(r.Object("Main Camera/MainMenu/HoldRing").is_object());
  EXPECT_TRUE(r.dump["menu"]["active"]);
}

TEST(MenuBadInput, TheLogoPressedAsItFadesOutOpensNothing) {
  // The about screen by keys, Escape back, and at once the pointer held where the logo was.
  const std::string scene = SceneWithLogoAddress();
  RunResult about =
      PlaySmall("0.3 key down Down\n0.35 key up Down\n0.5 key down Return\n0.55 key up Return\n", 1.5, scene);
  const float logoY = At(about.Object("Main Camera/MainMenu/BrellinLogo")["position"], 1) -
                      At(about.Object("Main Camera")["position"], 1);
  const std::string replay =
      "0.3 key down Down\n0.35 key up Down\n0.5 key down Return\n0.55 key up Return\n"
      "1.5 key down Escape\n1.55 key up Escape\n1.55 mouse down 0 " +
      Pixel(0, logoY) + "\n4.0 mouse up 0 " + Pixel(0, logoY) + "\n";
  RunResult r = PlaySmall(replay, 4.5, scene);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["menu"]["screen"], "Main");
  EXPECT_FALSE(r.LogHas("asking a grown-up"));
  EXPECT_FALSE(r.LogHas("not opening"));
  EXPECT_FALSE(r.dump["parentsCorner"]["open"]);
}

TEST(MenuBadInput, APressLeftOnExitWhenTheMenuWentAwayIsOverWhenItComesBack) {
  // In the pause menu the mouse presses Exit; Escape goes back to play while it is down, and it is
  // let go in play. Later the mouse is held in play and Escape opens the menu again: that is no hold
  // on Exit.
  const std::string exitAt = Pixel(0, -6.61f);
  const std::string replay =
      "0.3 key down Return\n0.35 key up Return\n0.6 key down Return\n0.65 key up Return\n"
      "1.2 key down Escape\n1.25 key up Escape\n1.6 mouse down 0 " +
      exitAt + "\n1.8 key down Escape\n1.9 key up Escape\n2.2 mouse up 0 " + exitAt + "\n2.5 mouse down 0 " +
      exitAt + "\n3.0 key down Escape\n3.1 key up Escape\n6.0 mouse up 0 " + exitAt + "\n";
  RunResult r = PlaySmall(replay, 6.5);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_NEAR(r.dump.value("frames", 0), 390, 1) << "it quit";
  EXPECT_TRUE(r.dump["menu"]["active"]);
  EXPECT_EQ(r.dump["menu"]["focused"], "BtnStart");
  EXPECT_EQ(r.dump["menu"]["exitHold"], 0);
}

TEST(MenuBadInput, TheMouseOverAButtonDoesNotTakeTheFocus) {
  // The focus on Start; the mouse passes over About and Exit and rests on Exit; Return presses Start.
  const std::string replay = "0.5 mouse move " + Pixel(0, kAboutY) + "\n0.7 mouse move " + Pixel(0, -6.61f) +
                             "\n1.5 key down Return\n1.55 key up Return\n";
  RunResult over = PlaySmall(replay, 1.2);
  EXPECT_EQ(over.dump["menu"]["focused"], "BtnStart");
  RunResult pressed = PlaySmall(replay, 2);
  EXPECT_EQ(pressed.dump["menu"]["screen"], "Loading");
}

// The three title buttons share one label size, the largest at which the longest label fits on one
// line: "Продолжить" no longer comes out smaller than the others, nor cut, in either window shape.
TEST(MenuLabels, TheTitleButtonsShareOneSizeAndTheLongestFits) {
  for (const char* size : {"128x72", "72x128"}) {
    for (const char* lang : {"ru", "en"}) {
      SCOPED_TRACE(std::string(size) + " " + lang);
      const fs::path file = fs::temp_directory_path() / ("vel-menu-labels-" + std::to_string(::getpid()));
      std::ofstream(file)
          << "0.3 key down Return\n0.35 key up Return\n0.6 key down Return\n0.65 key up Return\n"
             "1.2 key down Escape\n1.25 key up Escape\n";
      RunArgs a{kGame, file.string(), Seconds(1.6)};
      a.assets = "";
      a.size = size;
      a.extra = std::string("--lang ") + lang;
      RunResult r = RunGame(a);
      fs::remove(file);
      ASSERT_EQ(r.exitCode, 0) << r.log;
      const Json labels = r.dump["menu"]["titleLabels"];
      ASSERT_EQ(labels.size(), 3u);
      EXPECT_TRUE(r.dump["menu"]["continueMode"]);
      for (const Json& l : labels) {
        SCOPED_TRACE(l.dump());
        EXPECT_FLOAT_EQ(l["size"].get<float>(), labels[0]["size"].get<float>());
        EXPECT_LE(l["width"].get<float>(), l["room"].get<float>() + 1e-3f);
        EXPECT_EQ(l["lines"], 1);
        EXPECT_GE(l["size"].get<float>(), 2.5f);  // "Продолжить" alone came out at 2 before
      }
    }
  }
}

// The built-in demo leaves the title by keys, so it plays at any window size: she ends far right of
// where she starts, and the same way at every size.
TEST(MenuDemo, PlaysAtEveryWindowSize) {
  float first = 0;
  for (const char* size : {"1280x720", "720x1280", "640x360", "333x777", "2000x300"}) {
    SCOPED_TRACE(size);
    RunArgs a{kGame, "", Seconds(12.5)};
    a.assets = "";
    a.size = size;
    a.extra = "--demo";
    RunResult r = RunGame(a);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_FALSE(r.dump["state"]["pause"]);
    EXPECT_TRUE(r.LogHas("Menu keys: BtnGo pressed"));
    const float x = At(r.Subject("player")["position"], 0);
    EXPECT_GT(x, 30);
    if (first == 0) first = x;
    EXPECT_NEAR(x, first, 0.5f);
  }
}

// The logo's page is for grown-ups: held two seconds the logo asks the parents' sum; only the right
// answer opens the page, and either way the about screen comes back as it was. A tap asks nothing.
TEST(MenuLogo, HeldTwoSecondsItAsksTheGateAndOnlyTheRightAnswerOpensThePage) {
  const std::string scene = SceneWithLogoAddress();
  const std::string toAbout =
      "0.3 key down Down\n0.35 key up Down\n0.5 key down Return\n0.55 key up Return\n";
  RunResult about = PlaySmall(toAbout, 1.5, scene);
  const float logoY = At(about.Object("Main Camera/MainMenu/BrellinLogo")["position"], 1) -
                      At(about.Object("Main Camera")["position"], 1);
  const std::string logo = Pixel(0, logoY);
  const std::string held = toAbout + "1.5 mouse down 0 " + logo + "\n3.8 mouse up 0 " + logo + "\n";

  RunResult tapped = PlaySmall(toAbout + Click(1.5, 0, logoY), 4, scene);
  EXPECT_FALSE(tapped.dump["parentsCorner"]["open"]);
  EXPECT_FALSE(tapped.LogHas("not opening"));

  RunResult gate = PlaySmall(held, 4, scene);
  ASSERT_EQ(gate.exitCode, 0) << gate.log;
  EXPECT_TRUE(gate.LogHas("BrellinLogo: held; asking a grown-up"));
  ASSERT_TRUE(gate.dump["parentsCorner"]["open"]) << gate.log;
  EXPECT_EQ(gate.dump["parentsCorner"]["screen"], "parentsGateObj");
  EXPECT_FALSE(gate.LogHas("not opening"));
  // Which answer is right (left to right), then Right presses to it and Return.
  int right = -1;
  const std::string answer = std::to_string(gate.dump["parentsCorner"].value("answer", -1));
  for (const Json& b : gate.dump["parentsCorner"]["buttons"])
    if (b.value("text", "") == answer) right = b.value("name", "").back() - '0';
  ASSERT_GE(right, 0);
  auto answerBy = [](int index) {
    std::string s;
    for (int i = 0; i < index; ++i)
      s += std::to_string(4.2 + 0.2 * i) + " key down Right\n" + std::to_string(4.25 + 0.2 * i) +
           " key up Right\n";
    return s + "5.0 key down Return\n5.05 key up Return\n";
  };
  for (const bool rightAnswer : {true, false}) {
    SCOPED_TRACE(rightAnswer ? "right answer" : "wrong answer");
    RunResult r = PlaySmall(held + answerBy(rightAnswer ? right : (right + 1) % 3), 5.5, scene);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.LogHas(std::string("not opening ") + kLogoAddress), rightAnswer) << r.log;
    EXPECT_FALSE(r.dump["parentsCorner"]["open"]);
    EXPECT_EQ(r.dump["menu"]["screen"], "About");  // the about screen again, in front
    EXPECT_LT(At(r.Object("Main Camera/MainMenu/aboutScrObj")["position"], 2) -
                  At(r.Object("Main Camera/MainMenu")["position"], 2),
              50);
    EXPECT_FALSE(r.LogHas("Menu keys: back"));  // the gate's keys did not act on the menu too
  }
}

}  // namespace
}  // namespace vel::scenario
