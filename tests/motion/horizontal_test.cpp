#include <gtest/gtest.h>

#include <cmath>

#include "motion_level.h"

namespace vel::testing {
namespace {

TEST(HorizontalMotion, SpeedSettlesAtTheWalkingOrRunningLimit) {
  struct Case {
    float x;
    bool star;
    bool water;
    float settles;
  };
  const Case cases[] = {
      {0.5f, false, false, 3.0f},
      {1.0f, false, false, 5.0f},
      {-1.0f, false, false, -5.0f},
      {-0.5f, false, false, -3.0f},
      // With the star the walking limit widens to 4.5, above where half input settles: 0.625 / 0.15.
      {0.5f, true, false, 0.625f / 0.15f},
      {1.0f, true, false, 5.0f},
      // A key's input (0.7) would settle above 4.5: it is held there, steady from frame to frame.
      {0.7f, true, false, 4.5f},
      {-0.7f, true, false, -4.5f},
      // In water the step is scaled by 0.7 before the limits: v = 0.7 (v + 1.25) / 1.15 settles near 2.
      {1.0f, false, true, 0.7f * 1.25f / (1.15f - 0.7f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x=" << c.x << " star=" << c.star << " water=" << c.water);
    MotionLevel level;
    level.Ground(-200, 200, 0);
    auto* p = level.Player({0, kHalfHeight, 0});
    if (c.star) {
      auto* star = level.Friend("vifliem_star", {0, kHalfHeight, 0}, 0);
      star->thisChSet->isKey = true;
      star->isGravity = false;
    }
    if (c.water) level.Box("water", {0, 2, 0}, {400, 6, 1}, kWater, true);
    level.Frames(3);
    level.input->x = c.x;
    level.Frames(120);
    EXPECT_NEAR(p->Velocity().x, c.settles, 1e-3);
  }
}

TEST(HorizontalMotion, ReleasingTheStickDividesTheSpeedByTheDragEachFrame) {
  MotionLevel level;
  level.Ground(-200, 200, 0);
  auto* p = level.Player({0, kHalfHeight, 0});
  level.input->x = 1;
  level.Frames(60);
  level.input->x = 0;
  float before = p->Velocity().x;
  level.Frames(1);
  EXPECT_NEAR(p->Velocity().x, before / 1.15f, 1e-5);
}

TEST(HorizontalMotion, AWallStopsThePlayerAndZeroesItsSpeed) {
  MotionLevel level;
  level.Ground(-20, 20, 0);
  level.Wall(3.5f, 0, 5);  // its left face at x = 3
  auto* p = level.Player({0, kHalfHeight, 0});
  level.input->x = 1;
  level.Frames(120);
  EXPECT_EQ(p->Velocity().x, 0);
  EXPECT_EQ(p->IsDirLast(), -1);
  EXPECT_LE(level.PlayerPos().x + kHalfWidth, 3.0f + 1e-3f);
  EXPECT_GT(level.PlayerPos().x + kHalfWidth, 3.0f - 0.1f);
}

TEST(HorizontalMotion, PausedGameMovesNothing) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  level.input->x = 1;
  level.Frames(10);
  Vector3 pos = level.PlayerPos();
  Vector2 v = p->Velocity();
  MCtrl::SetGamePause(true);
  level.input->jumpButtonDown = true;
  level.Frames(30);
  EXPECT_EQ(level.PlayerPos(), pos);
  EXPECT_EQ(p->Velocity(), v);
}

TEST(HorizontalMotion, InactiveControllerDoesNotMove) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  p->controllerActive = false;
  level.input->x = 1;
  level.Frames(30);
  EXPECT_EQ(level.PlayerPos(), Vector3(0, 5, 0));
}

TEST(HorizontalMotion, ALongFrameIsSteppedAsAFiftiethOfASecondAndAHalf) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  level.Frames(1, 0.2f);
  EXPECT_FLOAT_EQ(p->FrameTime(), 0.05f);
  // Falling from rest: one gravity step of 0.05 s.
  EXPECT_NEAR(p->Velocity().y, -9.81f * 1.8f * 0.05f, 1e-5);
}

// Squeezed between a wall and a locked friend that stands still, the player is pushed left and right
// in turn; within half a second the friend is sent walking away from the player.
TEST(HorizontalMotion, JitterWatchReleasesASqueezedLockedFriend) {
  MotionLevel level;
  level.Ground(-20, 20, 0);
  level.Wall(-0.85f, 0, 5);  // right face at -0.35
  auto* p = level.Player({0, kHalfHeight, 0});
  auto* f = level.Friend("locked", {0.7f, 0.6f, 0}, 2, true);  // left face at 0.3
  level.Frames(2);
  f->StopMoving();
  level.Frames(20);
  EXPECT_EQ(p->EnteredFriend(), f->gameObject());
  EXPECT_EQ(f->Velocity().x, 0);
  EXPECT_GT(p->JitterCount(), 6);
  level.Frames(25);
  EXPECT_EQ(f->Velocity().x, 2);  // to the player's right, so it walks right
}

TEST(HorizontalMotion, JitterWithoutALockedFriendOnlyResetsTheCounters) {
  MotionLevel level;
  level.Ground(-20, 20, 0);
  level.Wall(-0.85f, 0, 5);
  level.Wall(0.85f, 0, 5);
  auto* p = level.Player({0, kHalfHeight, 0});
  level.Frames(28);
  int inWindow = p->JitterCount();
  EXPECT_GT(inWindow, 6);
  level.Frames(6);  // the window closes after half a second
  EXPECT_LT(p->JitterCount(), 4);
  EXPECT_EQ(p->Velocity().x, 0);
}

}  // namespace
}  // namespace vel::testing
