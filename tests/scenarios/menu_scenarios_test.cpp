// The title menu in the real game: first start, loading, about, continue, the HUD's pause click, exit
// and the title screen in both orientations.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

const std::string kGame = "assets/Scenes/Game.json";
constexpr const char* kLevelMusic = "Audio/Music/level";
constexpr const char* kMenu = "Main Camera/MainMenu";

// The screenHeight must match what the scene's camera shows, or Pixel puts clicks in the wrong
// place: 26 for a landscape window in the game scene, 38 for a portrait one, 24 for the room and
// pool scenes.
struct Window {
  int w, h;
  float screenHeight;  // world units the follow camera shows across the height for this shape
};
constexpr Window kLandscape{1280, 720, 26};
// One world unit is 36 / 26, about 1.38 pixels here, so rounding to a whole pixel moves a click by
// at most about 0.36 units.
constexpr Window kSmall{64, 36, 26};

// A pixel (origin bottom left) of a point given in the camera's local units (the menu's layout).
std::string Pixel(const Window& win, float x, float y) {
  // One scale serves both axes, since screenHeight fixes the pixels per unit. The start button in
  // kSmall, (0, 1.88), gives 32 across and 18 + 1.88 x 1.385 = 20.6 up, written as "32 21".
  const float k = win.h / win.screenHeight;
  return std::to_string(static_cast<int>(std::lround(win.w / 2.0f + x * k))) + " " +
         std::to_string(static_cast<int>(std::lround(win.h / 2.0f + y * k)));
}
// The press and its release are separate events 0.05 s apart at the same pixel. Each ends in a
// newline, so clicks and key lines can be joined into one replay; callers join them in time order.
std::string ClickAt(double t, const Window& win, float x, float y) {
  const std::string at = Pixel(win, x, y);
  return std::to_string(t) + " mouse down 0 " + at + "\n" + std::to_string(t + 0.05) + " mouse up 0 " + at +
         "\n";
}
// Where the buttons sit in the camera's units: start, about and exit on the title screen; go and back
// near the bottom (5p and 10p up from the bottom edge plus their own offsets).
constexpr float kStartY = 1.88f, kAboutY = -2.31f, kExitY = -6.61f;
// For a height of 26 this is 2.6 - 13 = -10.4, and for 24 it is 2.4 - 12 = -9.6.
float GoY(const Window& w) { return 10 * 0.01f * w.screenHeight - 0.5f * w.screenHeight; }
// For a height of 26 this is 1.3 - 13 + 1.6 = -10.1.
float BackY(const Window& w) { return 5 * 0.01f * w.screenHeight - 0.5f * w.screenHeight + 1.6f; }

std::string WriteReplay(const std::string& text) {
  // The counter separates the replays of one process and the process id those of test processes
  // running side by side, so no run reads another's file.
  static int n = 0;
  const auto path = std::filesystem::temp_directory_path() /
                    ("vel-menu-replay-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + ".txt");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is handed to a run.
  std::ofstream(path) << text;
  return path.string();
}

// Every call plays the scene from its beginning, so a test looks at several moments by replaying
// the same events for different lengths. The exit code is left to the caller to check.
RunResult PlayMenu(const std::string& scene, const std::string& replay, double seconds,
                   const Window& win = kSmall, const std::string& extra = "") {
  RunArgs a{scene, replay.empty() ? "" : WriteReplay(replay), Seconds(seconds) + extra};
  a.assets = scene == kGame ? "" : SCENARIO_ASSETS;
  a.size = std::to_string(win.w) + "x" + std::to_string(win.h);
  return RunGame(a);
}

// A dump without the flag reads as not paused.
bool Paused(const RunResult& r) { return r.dump["state"].value("pause", false); }
// False both for a hidden object and for one that is not in the dump; Exists tells these two
// apart.
bool Active(const RunResult& r, const std::string& path) {
  Json o = r.Object(path);
  return o.is_object() && o.value("active", false);
}
bool Exists(const RunResult& r, const std::string& path) { return r.Object(path).is_object(); }
// Position in the camera's local units (the camera looks along z from its own x and y).
float LocalY(const RunResult& r, const std::string& path) {
  // Menu objects are dumped in world coordinates, so the camera's own height has to come off
  // before comparing with the layout constants.
  return At(r.Object(path)["position"], 1) - At(r.Object("Main Camera")["position"], 1);
}

TEST(MenuScenario, TheGameOpensOnTheTitleScreenPaused) {
  RunResult r = PlayMenu(kGame, "", 2);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_TRUE(Active(r, kMenu));
  EXPECT_TRUE(Paused(r));
  // This also checks the height that Pixel relies on for the clicks of the tests below.
  EXPECT_EQ(r.dump["state"]["screen"]["ScreenHeight"], kSmall.screenHeight);
  for (const char* child : {"/Title", "/BtnStart", "/BtnAbout", "/BtnExit"})
    EXPECT_TRUE(Exists(r, kMenu + std::string(child))) << child;
  EXPECT_EQ(r.CountPlayed("Audio/Music/menu"), 1);
  EXPECT_EQ(r.CountPlayed(kLevelMusic), 0);
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
}

TEST(MenuScenario, StartScrollsForTwentySecondsThenThePlayBeginsOnce) {
  const std::string replay = ClickAt(0.5, kSmall, 0, kStartY);
  // The click at 0.5 s plus 20 s of scrolling ends near 20.5 s: at 20.3 s the loading text must
  // still be there, and by 24 s play must have begun.
  RunResult loading = PlayMenu(kGame, replay, 20.3);
  EXPECT_TRUE(Paused(loading));
  EXPECT_TRUE(Exists(loading, kMenu + std::string("/loadingScrObj/LoadingText")));
  RunResult played = PlayMenu(kGame, replay, 24);
  EXPECT_FALSE(Paused(played));
  EXPECT_FALSE(Active(played, kMenu));
  EXPECT_FALSE(Exists(played, kMenu + std::string("/loadingScrObj")));
  EXPECT_EQ(played.CountPlayed(kLevelMusic), 1);
}

TEST(MenuScenario, GoStartsAtOnceAndTheScrollNeverStartsItAgain) {
  // The run goes on to 30 s, well past 20.5 s where the scroll would have ended, so a second start
  // would show as a second playing of the level music.
  RunResult r = PlayMenu(kGame, ClickAt(0.5, kSmall, 0, kStartY) + ClickAt(1.5, kSmall, 0, GoY(kSmall)), 30);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_FALSE(Paused(r));
  EXPECT_FALSE(Active(r, kMenu));
  EXPECT_EQ(r.CountPlayed(kLevelMusic), 1);
  for (const Json& a : r.dump["audio"])
    if (a["clip"] == kLevelMusic) {
      // The one start belongs to the click on go at 1.5 s, not to the end of the scroll.
      EXPECT_LT(a["time"].get<double>(), 2.0);
    }
}

TEST(MenuScenario, GoAndEscapeInOneFrameStartTheGameOnceAndTheHeldEscapePausesIt) {
  // Escape does nothing on the loading screen; held on into play it opens the pause menu.
  const std::string replay = ClickAt(0.5, kSmall, 0, kStartY) + "1.5 key down Escape\n" +
                             ClickAt(1.5, kSmall, 0, GoY(kSmall)) + "1.6 key up Escape\n";
  RunResult r = PlayMenu(kGame, replay, 30);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_TRUE(Paused(r));
  EXPECT_TRUE(Active(r, kMenu));
  EXPECT_FALSE(Exists(r, kMenu + std::string("/loadingScrObj")));
  EXPECT_EQ(r.CountPlayed(kLevelMusic), 1);
  // Once for the title screen and once for the pause menu that the held Escape opens.
  EXPECT_EQ(r.CountPlayed("Audio/Music/menu"), 2);
}

TEST(MenuScenario, AboutThenBackAndEscapeHeldOnAbout) {
  struct Case {
    const char* what;
    std::string leave;
  };
  for (const Case& c : {Case{"back button", ClickAt(2.0, kSmall, 0, BackY(kSmall))},
                        Case{"escape held", "2.0 key down Escape\n2.8 key up Escape\n"}}) {
    SCOPED_TRACE(c.what);
    const std::string about = ClickAt(0.5, kSmall, 0, kAboutY);
    // Stops between the click at 0.5 s and the leaving at 2.0 s, to show that the about screen did
    // open; otherwise its absence later would prove nothing.
    RunResult on = PlayMenu(kGame, about, 1.5);
    EXPECT_TRUE(Exists(on, kMenu + std::string("/aboutScrObj/AboutTitle")));
    EXPECT_TRUE(Exists(on, kMenu + std::string("/aboutScrObj/BtnBack")));
    RunResult back = PlayMenu(kGame, about + c.leave, 3.5);
    EXPECT_FALSE(Exists(back, kMenu + std::string("/aboutScrObj")));
    EXPECT_TRUE(Active(back, kMenu));
    EXPECT_TRUE(Paused(back));
    EXPECT_NEAR(LocalY(back, kMenu + std::string("/BtnStart")), kStartY, 1e-3f);  // the title screen again
  }
}

// Exit is a grown-up's gesture: held for two seconds it quits with status zero; a tap, and a hold let
// go after 1.9 s, leave the game running.
TEST(MenuScenario, ExitHeldTwoSecondsQuitsWithStatusZeroAndATapDoesNothing) {
  const std::string at = Pixel(kSmall, 0, kExitY);
  auto hold = [&](double seconds) {
    return "0.5 mouse down 0 " + at + "\n" + std::to_string(0.5 + seconds) + " mouse up 0 " + at + "\n";
  };
  RunResult held = PlayMenu(kGame, hold(2.3), 10);
  EXPECT_EQ(held.exitCode, 0) << held.log;
  EXPECT_NEAR(held.dump.value("frames", 1000), 150, 3) << held.log;  // 0.5 s + 2 s at 60 frames a second
  EXPECT_TRUE(held.LogHas("Menu: Exit held, quitting"));
  for (const std::string& replay : {ClickAt(0.5, kSmall, 0, kExitY), hold(1.9)}) {
    RunResult r = PlayMenu(kGame, replay + ClickAt(3, kSmall, 0, kExitY), 5);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.dump.value("frames", 0), 300) << replay;
    EXPECT_TRUE(Active(r, kMenu));
    EXPECT_EQ(r.dump["menu"]["focused"], "BtnExit");  // the pointer moved the focus there
    EXPECT_EQ(r.dump["menu"]["exitHold"], 0);
    EXPECT_FALSE(Exists(r, kMenu + std::string("/HoldRing")));
  }
}

// A pause from Escape never moves the player on, near the resume place or far from it.
TEST(MenuScenario, ContinueAfterEscapeLeavesThePlayerWhereSheIs) {
  // Start and go, Escape from play opens the menu in continue mode, then continue.
  const Window small{kSmall.w, kSmall.h, 24};  // the room's camera shows 24 units
  const std::string r2 = ClickAt(0.3, small, 0, kStartY) + ClickAt(0.6, small, 0, GoY(small)) +
                         "1.5 key down Escape\n1.6 key up Escape\n" + ClickAt(2.5, small, 0, kStartY);
  struct Case {
    const char* scene;
  };
  for (const Case& c : {Case{"tests/scenarios/scenes/menu_room_near.json"},
                        Case{"tests/scenarios/scenes/menu_room_far.json"}}) {
    SCOPED_TRACE(c.scene);
    RunResult paused = PlayMenu(c.scene, r2, 2.2);
    EXPECT_TRUE(Paused(paused)) << paused.log;
    EXPECT_TRUE(Active(paused, kMenu));
    RunResult r = PlayMenu(c.scene, r2, 3.0);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_FALSE(Paused(r));
    const float x = At(r.Subject("player")["position"], 0);
    EXPECT_LT(x, 12);
  }
}

TEST(MenuScenario, AClickOnTheHeartPanelPausesTheGameWhileTheMenuShows) {
  // The probe starts play with the same two clicks as the real replay, so the panel's place it
  // reports holds for the click at 1.0 s.
  RunResult probe =
      PlayMenu(kGame, ClickAt(0.3, kSmall, 0, kStartY) + ClickAt(0.6, kSmall, 0, GoY(kSmall)), 1);
  ASSERT_FALSE(Paused(probe)) << probe.log;
  // The panel's collider sits (-3.6, -1) from its origin (the game scene's HeartPanel).
  const float heartX = At(probe.Object("Main Camera/GameMenu/HeartPanel")["position"], 0) -
                       At(probe.Object("Main Camera")["position"], 0) - 3.6f;
  const float heartY = LocalY(probe, "Main Camera/GameMenu/HeartPanel") - 1;
  const std::string replay = ClickAt(0.3, kSmall, 0, kStartY) + ClickAt(0.6, kSmall, 0, GoY(kSmall)) +
                             ClickAt(1.0, kSmall, heartX, heartY) + "1.5 key down Right\n";
  // Right is held from 1.5 s on, so a game that was not paused would carry the player away within
  // the 3 s between the two runs. The positions must be exactly equal.
  RunResult early = PlayMenu(kGame, replay, 1.5);
  RunResult late = PlayMenu(kGame, replay, 4.5);
  EXPECT_TRUE(Active(late, kMenu));
  EXPECT_TRUE(Paused(late));
  EXPECT_EQ(At(early.Subject("player")["position"], 0), At(late.Subject("player")["position"], 0));
  EXPECT_EQ(late.CountPlayed("Audio/Music/menu"), 2);
}

TEST(MenuScenario, TheTitleIsNotShownAgainAfterAGameOverReload) {
  const Window pool{kSmall.w, kSmall.h, 24};
  RunResult r = PlayMenu("tests/scenarios/scenes/menu_pool.json",
                         ClickAt(0.3, pool, 0, kStartY) + ClickAt(0.6, pool, 0, GoY(pool)), 80);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  // Without a reload in the log the checks below would pass on a run that simply kept playing.
  ASSERT_TRUE(r.LogHas("reloading scene")) << r.log;
  EXPECT_FALSE(Active(r, kMenu));
  EXPECT_FALSE(Paused(r));
  // Only the title of the first start played the menu's tune; showing the menu again after the
  // reload would make it two.
  EXPECT_EQ(r.CountPlayed("Audio/Music/menu"), 1);
}

TEST(MenuScenario, TheTitleScreenFitsPortraitAndLandscapeWindows) {
  struct Case {
    const char* what;
    Window win;
  };
  for (const Case& c : {Case{"landscape", {128, 72, 26}}, Case{"portrait", {72, 128, 38}}}) {
    SCOPED_TRACE(c.what);
    RunResult r = PlayMenu(kGame, "", 2.5, c.win);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const float H = r.dump["state"]["screen"]["ScreenHeight"].get<float>();
    const float title = LocalY(r, kMenu + std::string("/Title"));
    // In landscape the title's centre must stay below 13 - 2.5 = 10.5, in portrait below 19 - 2.5
    // = 16.5.
    EXPECT_LT(title + 2.5f, H / 2);  // the title's box (5 high) inside the screen
    EXPECT_GT(LocalY(r, kMenu + std::string("/BtnExit")) - 1.9f, -H / 2);
    EXPECT_EQ(H, c.win.screenHeight);
  }
}

TEST(MenuScenario, AResizeWhileTheMenuShowsLaysItOutAgain) {
  const Window wide{128, 72, 26};
  RunResult title = PlayMenu(kGame, "1.0 resize 72 128\n", 2.5, wide);
  ASSERT_EQ(title.exitCode, 0) << title.log;
  const float H = title.dump["state"]["screen"]["ScreenHeight"].get<float>();
  EXPECT_EQ(H, 38);
  EXPECT_LT(LocalY(title, kMenu + std::string("/Title")) + 2.5f, H / 2);
  EXPECT_GT(LocalY(title, kMenu + std::string("/BtnExit")) - 1.9f, -H / 2);

  // On the loading screen the text starts its scroll again from the new bottom; the first scroll
  // still ends the screen, once.
  const std::string replay = ClickAt(0.5, wide, 0, kStartY) + "5.0 resize 72 128\n";
  RunResult restarted = PlayMenu(kGame, replay, 6, wide);
  const float p = restarted.dump["state"]["screen"]["padding"].get<float>();
  // The text's starting height for the new window, 4p - 13.3. One second after the resize it may
  // have risen less than 5 units from there; a text still on its first scroll would have been
  // moving for 5.5 s.
  const float from = 4 * p - 0.35f * 38;
  const float y = LocalY(restarted, kMenu + std::string("/loadingScrObj/LoadingText"));
  EXPECT_GT(y, from);
  EXPECT_LT(y, from + 5) << "the text did not start again";
  // The resize restarts the text but not the time of the loading screen: play still begins at 0.5
  // + 20 = 20.5 s. Counted from the resize it would be 25 s, and the run to 24 s would still be
  // paused.
  RunResult loading = PlayMenu(kGame, replay, 20.3, wide);
  EXPECT_TRUE(Paused(loading));
  RunResult played = PlayMenu(kGame, replay, 24, wide);
  ASSERT_EQ(played.exitCode, 0) << played.log;
  EXPECT_FALSE(Paused(played));
  EXPECT_FALSE(Exists(played, kMenu + std::string("/loadingScrObj")));
  EXPECT_EQ(played.CountPlayed(kLevelMusic), 1);
  for (const Json& a : played.dump["audio"])
    if (a["clip"] == kLevelMusic) {
      EXPECT_NEAR(a["time"].get<double>(), 20.5, 0.2);
    }
}

}  // namespace
}  // namespace vel::scenario
