// A level that cannot be played says so and fails the run; a player who falls out of a playable one
// loses as in water.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

size_t Warnings(const RunResult& r) {
  size_t n = 0;
  for (size_t at = r.log.find("[warning]"); at != std::string::npos; at = r.log.find("[warning]", at + 1))
    ++n;
  return n;
}

TEST(LevelGuardScenario, ALevelWithoutGroundOrAGameWithoutPlayerIsOneErrorAndExitOne) {
  struct Case {
    const char* scene;
    const char* damage;  // the warning of the damage itself
    const char* error;
  };
  const Case cases[] = {
      {"tests/scenarios/scenes/cut_ground.json", "layer \"ground\": CSV has 220 tiles, 240 expected",
       "[warning] Level: tests/scenarios/levels/cut_ground.tmx has no ground (no solid tiles on physics "
       "layer 0); "
       "nothing can be played"},
      {"tests/scenarios/scenes/no_player.json", "template \"Prefabs/NoSuchPlayer\" could not be loaded",
       "[warning] Level: the game has no player (the camera's target has no CharacterSettings); nothing can "
       "be "
       "played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    RunResult r = RunGame({c.scene, "", Seconds(3)});
    EXPECT_EQ(r.exitCode, 1) << r.log;
    EXPECT_TRUE(r.LogHas(c.damage)) << r.log;
    EXPECT_TRUE(r.LogHas(c.error)) << r.log;
    EXPECT_EQ(r.log.find("[warning] Level:"), r.log.rfind("[warning] Level:")) << r.log;
    EXPECT_LT(r.dump["time"].get<double>(), 1.0);  // it ended at once
  }
}

// Placed beyond the hall's wall she falls past its floor: below the level's lowest edge she loses as in
// water, is carried back to the start (beyond the wall again) and the level starts again.
TEST(LevelGuardScenario, FallingBelowTheLevelIsAGameOver) {
  RunResult falling = RunGame({"tests/scenarios/scenes/fall_off.json", "", Seconds(1.2)});
  ASSERT_EQ(falling.exitCode, 0) << falling.log;
  EXPECT_FALSE(falling.LogHas("fell below the level"));
  RunResult r = RunGame({"tests/scenarios/scenes/fall_off.json", "", Seconds(6)});
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(Warnings(r), 0u) << r.log;
  EXPECT_TRUE(r.LogHas("Level: the player fell below the level; game over")) << r.log;
  EXPECT_TRUE(r.LogHas("reloading scene")) << r.log;
  RunResult carried = RunGame({"tests/scenarios/scenes/fall_off.json", "", Seconds(2.5)});
  EXPECT_EQ(At(carried.Subject("player")["position"], 2), -4.0f);  // the game over's carry back
  EXPECT_LT(carried.dump["state"]["health"].get<int>(), 0);
}

}  // namespace
}  // namespace vel::scenario
