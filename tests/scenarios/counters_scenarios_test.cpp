// Health under water and the game-over sequence, replayed in the pool: a room filled with water up to
// y = 12 whose start marker is at (14, 10); the player sinks from there to the floor at y = 2.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

const std::string kPool = "tests/scenarios/scenes/pool.json";
const std::string kOuch = "Audio/Sfx/ouch";

struct Water {
  double seconds;
  int health;
};

void PrintTo(const Water& c, std::ostream* os) { *os << c.seconds << " s"; }

class UnderWater : public testing::TestWithParam<Water> {};

// The water cycle takes 4 about every 2.9 s, the first time after about 2.6 s, each with the ouch.
TEST_P(UnderWater, HealthDropsBy4EachCycle) {
  RunResult r = RunGame({kPool, "", Seconds(GetParam().seconds)});
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["state"]["health"], GetParam().health);
  EXPECT_EQ(r.CountPlayed(kOuch), (100 - GetParam().health) / 4);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, UnderWater,
                         testing::Values(Water{2.4, 100}, Water{6.0, 92}, Water{9.0, 88}),
                         [](const testing::TestParamInfo<Water>& i) {
                           const int tenths = static_cast<int>(i.param.seconds * 10 + 0.5);
                           return "After" + std::to_string(tenths / 10) + "_" + std::to_string(tenths % 10) +
                                  "s";
                         });

// 26 cycles take health from 100 to -4: the player is carried back to the start marker over 2 s, at
// z = -4, and the scene is loaded again (health 100, the player at the marker at its own depth).
TEST(GameOverScenario, CarriesThePlayerToTheStartAndReloads) {
  RunResult after = RunGame({kPool, "", Seconds(78.0)});
  ASSERT_EQ(after.exitCode, 0) << after.log;
  ASSERT_EQ(after.CountPlayed(kOuch), 26) << after.log;
  double gameOver = 0;
  for (const Json& a : after.dump["audio"])
    if (a["clip"] == kOuch) gameOver = a["time"].get<double>();

  RunResult flying = RunGame({kPool, "", Seconds(gameOver + 1.0)});
  EXPECT_EQ(flying.dump["state"]["health"], -4);
  Json p = flying.Subject("player");
  EXPECT_EQ(At(p["position"], 2), -4.0f);
  EXPECT_EQ(At(p["position"], 0), 14.0f);
  EXPECT_GT(At(p["position"], 1), 3.0f);  // well on the way up from the floor
  EXPECT_LT(At(p["position"], 1), 9.9f);  // not there yet
  EXPECT_FALSE(flying.LogHas("reloading scene"));

  RunResult landed = RunGame({kPool, "", Seconds(gameOver + 1.95)});
  EXPECT_EQ(At(landed.Subject("player")["position"], 2), -4.0f);
  EXPECT_NEAR(At(landed.Subject("player")["position"], 1), 10.0f, 0.05f);
  EXPECT_FALSE(landed.LogHas("reloading scene"));

  EXPECT_EQ(after.dump["state"]["health"], 100);
  p = after.Subject("player");
  EXPECT_EQ(At(p["position"], 0), 14.0f);
  EXPECT_EQ(At(p["position"], 2), -1.0f);
  EXPECT_GT(At(p["position"], 1), 2.0f);  // sinking again from the marker
  EXPECT_NE(after.log.find("reloading scene"), std::string::npos);
  EXPECT_EQ(after.log.find("reloading scene"), after.log.rfind("reloading scene"));
}

}  // namespace
}  // namespace vel::scenario
