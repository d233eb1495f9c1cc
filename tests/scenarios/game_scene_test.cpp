// The real game scene and level: five seconds of walking right and jumping.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

TEST(GameSceneScenario, WalkAndJumpEndOnTheGroundUnhurt) {
  RunArgs args{"assets/Scenes/Game.json", "tests/scenarios/replays/walk_and_jump.txt", Seconds(5)};
  args.assets = "";  // the game's own assets
  args.size = "64x36";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  Json p = r.Subject("player");
  ASSERT_TRUE(p.is_object()) << r.log;
  // The start marker of level1 stands at (33, 20) on the valley floor, whose top is at y = 20.
  EXPECT_GT(At(p["position"], 0), 33 + 10.0f);  // 4.5 s of walking at 3
  EXPECT_NEAR(At(p["position"], 1), 20.0f, 1e-3f);
  EXPECT_GT(At(p["velocity"], 1), -0.5f);  // standing: only this frame's gravity step
  EXPECT_EQ(r.dump["state"]["health"], 100);
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
}

}  // namespace
}  // namespace vel::scenario
