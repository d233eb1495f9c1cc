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
  // The winter level's start marker stands at (9, 22) on the valley floor, whose top is at y = 22.
  EXPECT_GT(At(p["position"], 0), 9 + 10.0f);  // 4.5 s of walking at 3
  EXPECT_NEAR(At(p["position"], 1), 22.0f, 1e-3f);
  EXPECT_GT(At(p["velocity"], 1), -0.5f);  // standing: only this frame's gravity step
  EXPECT_EQ(r.dump["state"]["health"], 100);
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
}

// The parents' corner opens only after the mitten in the title's corner is held for 3 s; the title
// menu stays as it is otherwise.
TEST(GameSceneScenario, HoldingTheCornerIconOpensTheParentsGate) {
  for (auto [replay, opens] : {std::pair{"hold_parents_icon", true}, std::pair{"tap_parents_icon", false}}) {
    SCOPED_TRACE(replay);
    RunArgs args{"assets/Scenes/Game.json", std::string("tests/scenarios/replays/") + replay + ".txt",
                 Seconds(4.2)};
    args.assets = "";
    args.size = "128x72";
    RunResult r = RunGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const Json gate = r.Object("Main Camera/MainMenu/parentsGateObj");
    EXPECT_EQ(gate.is_object(), opens) << r.dump.dump().substr(0, 2000);
    EXPECT_EQ(r.Object("Main Camera/MainMenu/BtnStart")["position"][2].get<float>() > 50, opens);
    EXPECT_TRUE(r.dump["state"]["pause"]);  // the menu, open all along
  }
}

}  // namespace
}  // namespace vel::scenario
