// A phone's app goes to the background (the home button, a call) in the middle of play: the game pauses
// and falls silent, and back in front it stays so until the child touches the screen.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

// Start and Go at 160x90, walking right from 3 s, away from 5 s to 6 s.
constexpr const char* kAwayAndBack =
    "1.00 mouse down 0 80 51\n1.10 mouse up 0 80 51\n2.00 mouse down 0 80 9\n2.10 mouse up 0 80 9\n"
    "3.00 key down Right\n5.00 app background\n5.00 focus off\n6.00 focus on\n6.00 app foreground\n";

RunResult Play(const std::string& replayText, double seconds) {
  const std::string path = ::testing::TempDir() + "lifecycle-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(path) << replayText;
  RunArgs a;
  a.scene = "assets/Scenes/Game.json";
  a.replay = path;
  a.length = Seconds(seconds);
  a.size = "160x90";
  RunResult r = RunGame(a);
  std::remove(path.c_str());
  return r;
}

TEST(AppLifecycle, BackFromTheBackgroundTheGameWaitsForATouch) {
  const RunResult back = Play(kAwayAndBack, 8.0);
  ASSERT_EQ(back.exitCode, 0) << back.log;
  EXPECT_TRUE(back.dump["state"]["pause"]) << back.dump["state"];
  EXPECT_TRUE(back.dump["state"]["audio"]["paused"]) << back.dump["state"];
  EXPECT_TRUE(back.LogHas("in the background")) << back.log;

  const RunResult touched =
      Play(std::string(kAwayAndBack) + "8.00 touch began 0 80 45\n8.10 touch ended 0 80 45\n", 9.0);
  ASSERT_EQ(touched.exitCode, 0) << touched.log;
  EXPECT_FALSE(touched.dump["state"]["pause"]) << touched.dump["state"];
  EXPECT_FALSE(touched.dump["state"]["audio"]["paused"]) << touched.dump["state"];
  EXPECT_FALSE(touched.HasWarningBesides("no such warning")) << touched.log;
}

// The focus alone (a desktop window left and entered again) comes back at once, as before.
TEST(AppLifecycle, AFocusChangeAloneComesBackAtOnce) {
  const RunResult r = Play(
      "1.00 mouse down 0 80 51\n1.10 mouse up 0 80 51\n2.00 mouse down 0 80 9\n2.10 mouse up 0 80 9\n"
      "5.00 focus off\n6.00 focus on\n",
      8.0);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_FALSE(r.dump["state"]["pause"]) << r.dump["state"];
}

}  // namespace
}  // namespace vel::scenario
