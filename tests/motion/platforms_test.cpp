/*
 * Steps lifts and sliding platforms in a small level and checks how they move and what speed they
 * pass to a player. The lift tests compare heights after a counted number of frames. The sliding
 * tests read the player's velocity, once from plain stepping and once after calling DoAction by
 * hand.
 */
#include <gtest/gtest.h>

#include "motion/platform.h"
#include "motion_level.h"

namespace vel::testing {
namespace {

// The box is 0.5 tall, so the top lies at y + 0.25; minH and maxH bound the centre.
UpAndDownPlatform* Lift(MotionLevel& level, float y, float minH, float maxH, float speed) {
  GameObject* go = level.Box("lift", {0, y, 0}, {4, 0.5f, 1}, kGround, false, false);
  auto* lift = MotionLevel::Add<UpAndDownPlatform>(go);
  lift->minHeight = minH;
  lift->maxHeight = maxH;
  lift->speed = speed;
  // Box already ran creation for the collider; the platform is attached later, so it runs again
  // with the fields set.
  go->RunCreation();
  return lift;
}

TEST(Platforms, UpAndDownTurnsAtItsLimits) {
  MotionLevel level;
  auto* lift = Lift(level, 0, 0, 2, 1);
  level.Frames(60);
  EXPECT_NEAR(lift->transform()->Position().y, 1, 1e-4);  // 1 per second
  int frames = 0;
  // The cap of 200 frames ends the loop even if the lift fails to turn.
  while (lift->velocity().y > 0 && frames < 200) {
    level.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_EQ(lift->transform()->Position().y, 2);  // snapped to the limit as it turned
  EXPECT_EQ(lift->velocity(), Vector3(0, -1, 0));
  level.Frames(30);
  EXPECT_NEAR(lift->transform()->Position().y, 1.5f, 1e-3);
}

TEST(Platforms, ANegativeSpeedStartsDownwardAndIsClampedAtOnce) {
  MotionLevel level;
  // The lift starts on its lower limit, so the first downward step is clamped back to 0 and the
  // speed changes sign.
  auto* lift = Lift(level, 0, 0, 2, -1);
  level.Frames(1);
  EXPECT_EQ(lift->transform()->Position().y, 0);
  EXPECT_EQ(lift->velocity(), Vector3(0, 1, 0));
  EXPECT_EQ(lift->speed, 1);
}

TEST(Platforms, AtTenFramesASecondAPlatformMovesAFiftiethOfItsSpeed) {
  MotionLevel level;
  auto* lift = Lift(level, 0, -10, 10, 1);
  // A step of 0.1 s at speed 1 moves 0.05, half of speed times dt.
  level.Frames(1, 0.1f);
  EXPECT_NEAR(lift->transform()->Position().y, 0.05f, 1e-6);
}

TEST(Platforms, ARisingPlatformLiftsAStandingPlayer) {
  MotionLevel level;
  Lift(level, -0.25f, -0.25f, 3, 1);  // top at 0
  level.Player({0, kHalfHeight, 0});
  level.Frames(30);
  float before = level.PlayerPos().y;
  level.Frames(60);
  EXPECT_NEAR(level.PlayerPos().y - before, 1.0f, 0.05f);
  // Standing on the top, not sunk into it.
  float top = level.world.Find("lift")->transform()->Position().y + 0.25f;
  EXPECT_NEAR(level.PlayerPos().y - kHalfHeight, top, 0.03f);
}

TEST(Platforms, SideProbesTouchingASlidingPlatformAddNoSpeed) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  // The left face is at 0.7 - 0.3 = 0.4, just where the right side probes end; the feet, at most
  // 0.3 out, miss it.
  GameObject* go = level.Box("slider", {0.7f, 1, 0}, {0.6f, 2, 1}, kGround);
  auto* slider = MotionLevel::Add<SlidingPlatform>(go);
  slider->speed = {5, 0};
  go->RunCreation();
  auto* p = level.Player({0, kHalfHeight, 0});
  level.Frames(10);
  EXPECT_NEAR(p->Velocity().x, 0, 1e-6);
}

TEST(Platforms, AFeetProbeOnASlidingPlatformAddsItsSpeedOncePerFrame) {
  MotionLevel level;
  GameObject* go = level.Box("slider", {0, -0.5f, 0}, {4, 1, 1}, kGround);
  auto* slider = MotionLevel::Add<SlidingPlatform>(go);
  slider->speed = {2, 0};
  go->RunCreation();
  auto* p = level.Player({0, kHalfHeight, 0});
  level.Frames(1);
  RaycastCollider feet = p->feetColliders[0];
  // Two extra calls within one frame leave the speed at 2; adding on each call would give 4 or
  // more.
  slider->DoAction(feet, *p);
  slider->DoAction(feet, *p);
  EXPECT_NEAR(p->Velocity().x, 2, 1e-6);
}

}  // namespace
}  // namespace vel::testing
