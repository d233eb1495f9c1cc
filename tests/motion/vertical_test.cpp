/*
 * Drives the player up and down through whole frames: falling, landing, jumping, swimming,
 * climbing and losing health under water. Most tests build a level, step some frames to settle,
 * then set input and compare speed or height with a worked number. Input written to the level
 * stays until changed, while PressJump releases the button after one frame. Stored velocity and
 * actual movement are checked separately, because the speed limits can cut a frame's move below
 * the velocity read before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "motion_level.h"
#include "platform/base/log.h"

namespace vel::testing {
namespace {

// Speed gained downward in one frame: 17.658 / 60, about 0.294.
constexpr float kGravityStep = 9.81f * 1.8f / 60.0f;

TEST(VerticalMotion, TheFirstFrameRecordsThePlayersHeight) {
  MotionLevel level;
  level.Player({0, 5, 0});
  level.Frames(1);
  EXPECT_FLOAT_EQ(MCtrl::playerHeight, 2 * kHalfHeight);
}

TEST(VerticalMotion, FallingFromRestReachesTheFallingLimitAndStaysThere) {
  MotionLevel level;
  auto* p = level.Player({0, 100, 0});
  level.Frames(1);
  EXPECT_NEAR(p->Velocity().y, -kGravityStep, 1e-5);
  level.Frames(1);
  EXPECT_NEAR(p->Velocity().y, -2 * kGravityStep, 1e-5);
  // The limit of 10 takes 10 / 0.294, about 34 frames, so after 62 the fall is well past it.
  level.Frames(60);
  for (int i = 0; i < 30; ++i) {
    float y = level.PlayerPos().y;
    level.Frames(1);
    EXPECT_NEAR(level.PlayerPos().y - y, -10.0f / 60.0f, 1e-4);  // the move uses the limit
  }
}

TEST(VerticalMotion, StandingOnGroundNeitherSinksNorDrifts) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  // Starting 0.2 above the ground makes the player land first instead of being placed at rest.
  auto* p = level.Player({0, kHalfHeight + 0.2f, 0});
  level.Frames(30);
  float rest = level.PlayerPos().y;
  EXPECT_NEAR(rest, kHalfHeight, 0.01f);
  // Ten more seconds would expose even a tiny sink or sideways creep per frame.
  level.Frames(600);
  EXPECT_NEAR(level.PlayerPos().y, rest, 1e-3);
  EXPECT_EQ(level.PlayerPos().x, 0);
  EXPECT_LT(p->Velocity().y, 0);  // the small gravity step of standing
  EXPECT_GT(p->Velocity().y, -kGravityStep - 1e-4f);
}

TEST(VerticalMotion, RisesThroughAOneWayPlatformAndLandsOnIt) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  // The slab spans 1.5 to 2.5, so the standing player's head, at 1.6, is already inside it. A jump
  // at 10 rises about 100 / (2 * 17.658) = 2.83, enough to carry the feet over the top.
  level.Ground(-2, 2, 2.5f, kOneWay);  // 1 thick, top at 2.5
  auto* p = level.Player({0, kHalfHeight, 0});
  level.Frames(5);
  level.PressJump();
  float topFeet = 0;
  for (int i = 0; i < 40; ++i) {
    level.Frames(1);
    topFeet = std::max(topFeet, level.PlayerPos().y - kHalfHeight);
  }
  EXPECT_GT(topFeet, 2.5f);  // passed up through it
  level.Frames(120);
  EXPECT_NEAR(level.PlayerPos().y, 2.5f + kHalfHeight, 0.01f);
  // Landing on the platform clears the jump count, as landing on solid ground does.
  EXPECT_EQ(p->JumpCount(), 0);
}

TEST(VerticalMotion, JumpsGiveTheirSpeeds) {
  struct Case {
    const char* what;
    bool water;
    bool doubleJump;
    float wait;  // frames between the presses
    float expected;
    bool star = false;
  };
  // From a jump at 10 the top comes after about 34 frames, so waits of 1, 34 and 50 press while
  // rising, at the top and while falling. Each gives 8 exactly: the second jump replaces the
  // vertical speed instead of adding to it.
  const Case cases[] = {
      {"ground jump", false, false, 0, 10},
      {"water jump", true, false, 0, 4},
      {"double jump right after the first", false, true, 1, 8},
      {"double jump at the top", false, true, 34, 8},
      {"double jump while falling", false, true, 50, 8},
      {"ground jump with the star asks for 60", false, false, 0, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MotionLevel level;
    level.Ground(-10, 10, 0);
    if (c.water) level.Box("water", {0, 3, 0}, {20, 6, 1}, kWater, true);
    auto* p = level.Player({0, kHalfHeight, 0});
    p->jump.canDoubleJump = c.doubleJump;
    if (c.star) {
      auto* star = level.Friend("vifliem_star", {0, kHalfHeight, 0}, 0);
      star->thisChSet->isKey = true;
      // Without gravity and with a walk speed of 0 the star stays on the player until the jump.
      star->isGravity = false;
    }
    level.Frames(10);
    level.PressJump();
    if (c.star) {
      // The velocity reads 60 right after the press, yet the next frame moves just 10 / 60.
      EXPECT_FLOAT_EQ(p->Velocity().y, c.expected);
      float y = level.PlayerPos().y;
      level.Frames(1);
      EXPECT_NEAR(level.PlayerPos().y - y, 10.0f / 60, 1e-4);  // cut to the rising limit by the next pass
      continue;
    }
    if (c.doubleJump) {
      level.Frames(static_cast<int>(c.wait));
      level.PressJump();
      EXPECT_EQ(p->JumpCount(), 2);
    }
    EXPECT_FLOAT_EQ(p->Velocity().y, c.expected);
    EXPECT_EQ(p->State(), CharacterState::JUMPING);
  }
}

// The last press must leave the speed alone: it changes by one gravity step, as in a frame without
// input. The Jump event still fires for it, so handlers can't take the event as proof of a new
// jump.
TEST(VerticalMotion, AThirdPressOrAnAirPressWithoutDoubleJumpChangesNothing) {
  for (bool doubleJump : {false, true}) {
    SCOPED_TRACE(doubleJump);
    MotionLevel level;
    level.Ground(-10, 10, 0);
    auto* p = level.Player({0, kHalfHeight, 0});
    p->jump.canDoubleJump = doubleJump;
    int jumps = 0;
    p->Jump.Add([&](CharacterState) { ++jumps; });
    level.Frames(10);
    level.PressJump();
    // With double jump on, this uses up the second jump, so the press measured below is the third;
    // otherwise it is the second.
    if (doubleJump) level.PressJump();
    level.Frames(3);
    float before = p->Velocity().y;
    level.PressJump();
    EXPECT_NEAR(p->Velocity().y, before - kGravityStep, 1e-4);
    EXPECT_EQ(jumps, doubleJump ? 3 : 2);  // every press raises Jump
  }
}

TEST(VerticalMotion, TheNextWaterJumpWaitsAQuarterSecond) {
  MotionLevel level;
  level.Box("water", {0, 0, 0}, {20, 20, 1}, kWater, true);
  auto* p = level.Player({0, 0, 0});
  level.Frames(5);
  level.PressJump();
  ASSERT_FLOAT_EQ(p->Velocity().y, 4);
  int frames = 0;
  // The wait is measured until JumpCount is back at 0. The expected 0.2 * 1.3 = 0.26 s is 15.6
  // frames, with a tolerance of 1.5 frames; the cap of 60 ends a loop that would not finish.
  while (p->JumpCount() != 0 && frames < 60) {
    level.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 0.2f * 1.3f, 1.5f / 60);
}

TEST(VerticalMotion, HoldingTheButtonBoostsTheJump) {
  auto peak = [](bool hold) {
    MotionLevel level;
    level.Ground(-10, 10, 0);
    level.Player({0, kHalfHeight, 0});
    level.Frames(10);
    // PressJump would release the held flag after its frame, so the press is written out here.
    // Both runs are the same up to that point and differ just in the flag afterwards.
    level.input->jumpButtonDown = true;
    level.input->jumpButtonHeld = true;
    level.Frames(1);
    level.input->jumpButtonDown = false;
    level.input->jumpButtonHeld = hold;
    float top = 0;
    for (int i = 0; i < 90; ++i) {
      level.Frames(1);
      top = std::max(top, level.PlayerPos().y);
    }
    return top;
  };
  float tap = peak(false), held = peak(true);
  // The tap is capped at 10 on the next frame, so both rise at the limit at first; the boost keeps it
  // there longer.
  EXPECT_GT(held, tap + 0.15f);
}

TEST(VerticalMotion, UnderWaterSixSecondsTakesFourHealthTwice) {
  MotionLevel level;
  // The floor is the bottom of the water, which stops the sinking player from leaving it during
  // the six seconds.
  level.Ground(-10, 10, -4);
  level.Box("water", {0, 0, 0}, {20, 8, 1}, kWater, true);
  auto* p = level.Player({0, 0, 0});
  level.Frames(360);
  EXPECT_EQ(HealthHandler::points, 100 - 8);
  EXPECT_TRUE(p->IsWaterLayer());
}

TEST(VerticalMotion, TheWaterCycleBlinksOnceEveryCycle) {
  MotionLevel level;
  // The water reaches from -100 to 100, so sinking for 200 frames doesn't bring the player out of
  // it.
  level.Box("water", {0, 0, 0}, {20, 200, 1}, kWater, true);
  auto* p = level.Player({0, 0, 0});
  int faded = 0, lastAlpha = 1;
  float lowest = 1;
  for (int i = 0; i < 200; ++i) {
    level.Frames(1);
    // Alpha is reduced to low or high around 0.5, and just the change from high to low counts, so
    // a fade lasting several frames is one blink.
    int now = p->Look().color.a < 0.5f ? 0 : 1;
    if (now == 0 && lastAlpha == 1) ++faded;
    lastAlpha = now;
    lowest = std::min(lowest, p->Look().color.a);
  }
  EXPECT_EQ(faded, 1);
  EXPECT_FLOAT_EQ(lowest, 0.2f);
  EXPECT_FLOAT_EQ(p->Look().color.a, 0.99f);
  EXPECT_EQ(HealthHandler::points, 100 - 4);
}

TEST(VerticalMotion, WaterSlowsAFallToASteadySink) {
  MotionLevel level;
  level.Box("water", {0, 0, 0}, {20, 200, 1}, kWater, true);
  level.Player({0, 50, 0});
  // Half a second lets the fall settle before a single frame is measured: 10 / 7 / 60 is about
  // 0.024.
  level.Frames(30);
  float y = level.PlayerPos().y;
  level.Frames(1);
  // vy is set to -10/7, then the sink gravity (half) follows the move.
  EXPECT_NEAR(level.PlayerPos().y - y, -10.0f / 7.0f / 60.0f, 1e-4);
}

TEST(VerticalMotion, SwimmingInputOverAWaterSurface) {
  struct Case {
    float y;
    float perSecond;
  };
  // Downward input moves at half of 2.5, so 1.25 a second; upward input gives 2.5 / 1.2, about
  // 2.08.
  for (Case c : {Case{-1, -0.5f * 2.5f}, Case{1, 2.5f / 1.2f}}) {
    SCOPED_TRACE(c.y);
    MotionLevel level;
    level.Box("water", {0, -5, 0}, {20, 10, 1}, kWater, true);  // surface at 0, the player above it
    // The centre at 0.7 puts the feet 0.1 below the surface, so the player touches the water with
    // most of the body above it.
    level.Player({0, kHalfHeight - 0.1f, 0});
    level.Frames(5);
    level.input->y = c.y;
    level.Frames(1);  // the first frame still carries the earlier drift
    float y = level.PlayerPos().y;
    level.Frames(1);
    EXPECT_NEAR(level.PlayerPos().y - y, c.perSecond / 60.0f, 1e-4);
  }
}

TEST(VerticalMotion, ALowCeilingStopsTheJumpAndIsLogged) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  level.Ground(-10, 10, 3.0f);  // ceiling from 2 to 3
  auto* p = level.Player({0, kHalfHeight, 0});
  level.Frames(5);
  LogCapture log;
  level.PressJump();
  // The head starts at 1.6, leaving 0.4 to the ceiling. At the limit of 10 that takes about three
  // frames, so the hit falls inside these six.
  level.Frames(6);
  EXPECT_TRUE(log.Contains("<color=#00FFFFFF> ! --- hasHitHead = False  velocity.y = "));
  EXPECT_LE(level.PlayerPos().y + kHalfHeight, 2.0f + 1e-3f);
  EXPECT_LE(p->Velocity().y, 0);
}

TEST(VerticalMotion, ClimbingUpAndDownALadder) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  level.Box("ladder", {0, 5, 0}, {2, 10, 1}, kClimb, true);
  // Starting at 3, clear of the ground, the player has just the ladder to hold on to. Half a
  // second at 2.5 climbs 1.25 and the way back returns near 3, so both legs stay within its 0 to
  // 10.
  auto* p = level.Player({0, 3, 0});
  level.Frames(3);
  ASSERT_TRUE(p->IsClimbingLayer());
  level.input->y = 1;
  float y = level.PlayerPos().y;
  level.Frames(30);
  EXPECT_NEAR(level.PlayerPos().y - y, 2.5f * 0.5f, 0.05f);
  level.input->y = -1;
  y = level.PlayerPos().y;
  level.Frames(30);
  EXPECT_NEAR(level.PlayerPos().y - y, -2.5f * 0.5f, 0.02f);
}

}  // namespace
}  // namespace vel::testing
