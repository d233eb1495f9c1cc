/*
 * Runs friends through small levels and checks position, velocity, facing and layer after a number
 * of frames. A test builds its own MotionLevel, adds ground and walls, places a friend with a
 * start position and walk speed, then steps time with Frames and reads the friend back. The
 * expected numbers rest on 60 frames a second and on a friend's box that reaches 0.4 from its
 * centre. Tests that set links in MCtrl share them with later tests, so those links have to be
 * cleared again.
 */
#include <gtest/gtest.h>

#include "core/m_ctrl.h"
#include "motion_level.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_animator.h"

namespace vel::testing {
namespace {

TEST(FriendMotion, AWalkerTurnsAtAWallAndKeepsItsSpeed) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  level.Wall(3.5f, 0, 4);  // left face at 3
  auto* f = level.Friend("walker", {0, 0.4f, 0}, 2);
  level.Frames(2);
  ASSERT_TRUE(f->Grounded());
  float maxX = 0;
  // The box touches the wall when its centre is at 3 - 0.4 = 2.6, which at speed 2 takes 1.3 s or
  // 78 frames. The 120 frames therefore leave time to turn and walk back, and maxX keeps the
  // farthest point reached.
  for (int i = 0; i < 120; ++i) {
    level.Frames(1);
    maxX = std::max(maxX, f->transform()->Position().x);
  }
  EXPECT_EQ(f->Velocity().x, -2);
  EXPECT_LT(maxX + 0.4f, 3.0f + 0.2f);                     // turned within the probes' reach of the wall
  EXPECT_NEAR(f->transform()->Position().y, 0.4f, 0.02f);  // stands, neither sinks nor floats
  EXPECT_EQ(f->Velocity().y, 0);
}

// Between floor and ceiling the centre has 0.4 to 2.6 to move in. From 1.5 either end is 1.1 away,
// 33 frames at speed 2, and a full crossing takes 66, so 240 frames give at least three turns
// whichever way it sets off.
TEST(FriendMotion, AFlyerReversesAtCeilingAndFloor) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  level.Ground(-10, 10, 4);  // ceiling from 3 to 4
  auto* f = level.Friend("flyer", {0, 1.5f, 0}, 2, false, true, false);
  float top = 0, bottom = 10;
  int turns = 0;
  float lastVy = f->Velocity().y;
  for (int i = 0; i < 240; ++i) {
    level.Frames(1);
    float y = f->transform()->Position().y;
    top = std::max(top, y);
    bottom = std::min(bottom, y);
    // The speed is checked to be exactly 2 in each frame, so a change of Velocity().y can only be
    // a flip of its sign.
    if (f->Velocity().y != lastVy) ++turns;
    lastVy = f->Velocity().y;
    EXPECT_EQ(std::fabs(f->Velocity().y), 2);
  }
  EXPECT_GE(turns, 3);
  EXPECT_LT(top + 0.4f, 3.0f + 0.01f);
  EXPECT_GT(bottom - 0.4f, 0.0f - 0.01f);
}

TEST(FriendMotion, AWalkerWithGravityNeverRunsTheVerticalTest) {
  MotionLevel level;
  level.Ground(-10, 10, 4);                           // a ceiling right above
  // The slab's underside is at 3 and the box's top at 2.5 + 0.4 = 2.9. That gap of 0.1 is small
  // enough for the probe and still leaves the box free to fall.
  auto* f = level.Friend("walker", {0, 2.5f, 0}, 0);  // its up probe reaches the ceiling, its box does not
  level.Frames(10);
  EXPECT_LT(f->Velocity().y, 0);  // falling, not bounced by the ceiling its up probe touches
}

// One frame is enough to see the clamp: a start of -25 must move the friend by -10 / 60 = -0.167,
// not by -0.417, while -4 lies inside the limits and moves it by -0.067 unchanged.
TEST(FriendMotion, VerticalSpeedIsClampedToTheLimits) {
  struct Case {
    float start, clamped;
  };
  for (Case c : {Case{-25, -10}, Case{25, 10}, Case{-4, -4}}) {
    SCOPED_TRACE(c.start);
    MotionLevel level;
    auto* f = level.Friend("f", {0, 0, 0}, c.start, false, true, false);  // flies at walkSpeed
    float y = f->transform()->Position().y;
    level.Frames(1);
    EXPECT_NEAR(f->transform()->Position().y - y, c.clamped / 60.0f, 1e-5);
  }
}

TEST(FriendMotion, AStandingFriendNeverMovesSideways) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  // A wall's left face lies 0.5 before its x, here at 0.3, so it overlaps the friend's box, which
  // ends at 0.4. Even then a friend with no walk speed is not pushed out sideways.
  level.Wall(0.8f, 0, 4);
  auto* f = level.Friend("still", {0, 0.4f, 0}, 0);
  level.Frames(60);
  EXPECT_EQ(f->Velocity().x, 0);
  EXPECT_EQ(f->transform()->Position().x, 0);
}

TEST(FriendMotion, ALongFrameIntegratesAFiftiethOfASecondAndAHalf) {
  MotionLevel level;
  auto* f = level.Friend("f", {0, 0, 0}, 2, false, false, false);
  // The frame lasts 0.2 s but counts as 0.05 s, so the friend moves 0.1 instead of 0.4. A long
  // hitch cannot carry it a long way in one step.
  level.Frames(1, 0.2f);
  EXPECT_NEAR(f->transform()->Position().x, 2 * 0.05f, 1e-6);
}

TEST(FriendMotion, SpeedAtTheSkinSizeDoesNotMove) {
  MotionLevel level;
  auto* f = level.Friend("f", {0, 0, 0}, 0.001f, false, false, false);
  level.Frames(10);
  EXPECT_EQ(f->transform()->Position().x, 0);
}

// Resuming gives back the walk speed in both cases, but gravity comes back only when the debug
// camera is off, as the hook reports it.
TEST(FriendMotion, PauseHoldsTheFriendAndRestoresGravity) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    MotionLevel level;
    MotionLinks::isCameraDebugMode = [debug] { return debug; };
    // With no ground under it the friend is both walking and falling when the pause comes, so an
    // equal position 20 frames later shows that both motions are held.
    auto* f = level.Friend("f", {0, 5, 0}, 2);
    level.Frames(1);
    f->SetPause(true);
    EXPECT_TRUE(f->Pause());
    EXPECT_FALSE(f->isGravity);
    Vector3 pos = f->transform()->Position();
    level.Frames(20);
    EXPECT_EQ(f->transform()->Position(), pos);
    f->SetPause(false);
    EXPECT_EQ(f->Velocity().x, 2);
    EXPECT_EQ(f->isGravity, !debug);
  }
}

// Pauses do not nest: by the second call gravity is already off, and that is the value the resume
// brings back.
TEST(FriendMotion, PausingTwiceForgetsTheGravity) {
  MotionLevel level;
  auto* f = level.Friend("f", {0, 5, 0}, 2);
  f->SetPause(true);
  f->SetPause(true);
  f->SetPause(false);
  EXPECT_FALSE(f->isGravity);
}

TEST(FriendMotion, ReleaseStartsOnlyAStoppedFriend) {
  struct Case {
    bool stopped;
    int dir;
    float vx;
  };
  // In the last case the friend is still walking right at 2, so the release towards -1 is ignored
  // and the speed stays 2.
  for (Case c : {Case{true, -1, -2}, Case{true, 1, 2}, Case{false, -1, 2}}) {
    MotionLevel level;
    auto* f = level.Friend("f", {0, 0, 0}, 2, false, false, false);
    if (c.stopped) f->StopMoving();
    f->ReleaseFriend(c.dir);
    EXPECT_EQ(f->Velocity().x, c.vx);
  }
}

TEST(FriendMotion, FacingFollowsTheWalkWhenThereIsAnAnimator) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  // The wall's face is at 2, so the box reaches it at x = 1.6 after 48 frames. The 5 frames below
  // show the walk right and the 90 after them show the way back.
  level.Wall(2.5f, 0, 4);
  auto* f = level.Friend("walker", {0, 0.4f, 0}, 2);
  f->gameObject()->AddComponent<Sprite>();
  f->gameObject()->AddComponent<SpriteAnimator>();
  level.Frames(5);
  EXPECT_EQ(f->Look().scale.x, -1);  // walking right
  level.Frames(90);
  EXPECT_EQ(f->Look().scale.x, 1);
}

TEST(FriendMotion, WithoutAnAnimatorTheFacingStays) {
  MotionLevel level;
  auto* f = level.Friend("walker", {0, 0, 0}, 2, false, false, false);
  f->gameObject()->AddComponent<Sprite>();
  level.Frames(5);
  EXPECT_EQ(f->Look().scale.x, 1);
}

// Thrown from where the player stands, a walking friend lands and walks on the way it was thrown, at
// its own speed; a standing one drifts with the throw until the throw's speed has run out.
TEST(FriendMotion, AThrownFriendWalksOnTheWayItWasThrown) {
  struct Case {
    const char* name;
    bool facesRight;
    float walkSpeed;
    float vx;  // a second after the throw
  };
  for (Case c : {Case{"walker thrown right", true, 2, 2}, Case{"walker thrown left", false, 2, -2},
                 Case{"standing friend thrown right", true, 0, 2}}) {
    SCOPED_TRACE(c.name);
    MotionLevel level;
    level.Ground(-20, 20, 0);
    GameObject* thrower = level.world.CreateObject("Thrower");
    thrower->transform()->SetPosition({0, 0, 0});
    thrower->transform()->SetLocalScale({c.facesRight ? -1.0f : 1.0f, 1, 1});  // the art faces left
    // The throw takes its direction from the player's facing, so the thrower is linked as the
    // player before the friend is thrown.
    MCtrl::playerChSet = MotionLevel::Add<CharacterSettings>(thrower);
    auto* f = level.Friend("thrown", {5, 5, 0}, c.walkSpeed);
    level.Frames(2);
    f->thisChSet->isKey = true;
    MCtrl::inventoryTrf = level.world.CreateObject("Slot")->transform();
    f->PickUpToInventory();  // held in the slot, then thrown
    f->Throw(3);
    level.Frames(60);
    EXPECT_TRUE(f->Grounded());
    // For the standing friend this holds whatever WasThrow returns, since it may still be drifting
    // from the throw after a second.
    EXPECT_FALSE(f->WasThrow() && c.walkSpeed > 0);
    EXPECT_NEAR(f->Velocity().x, c.vx, 0.05f);
    EXPECT_NEAR(f->transform()->Position().y - 0.4f, 0, 0.01f);  // on the ground, not in it
    // The level ends with this pass of the loop while the MCtrl links live on, so they are cleared
    // before the next case builds its own objects.
    MCtrl::playerChSet = nullptr;
    MCtrl::inventoryTrf = nullptr;
  }
}

TEST(FriendMotion, LockedFriendsAreSolidAndFreeOnesAreNot) {
  MotionLevel level;
  auto* locked = level.Friend("locked", {0, 0, 0}, 0, true);
  auto* free = level.Friend("free", {2, 0, 0}, 0);
  EXPECT_EQ(locked->gameObject()->Layer(), kGround);
  EXPECT_EQ(free->gameObject()->Layer(), 2);
}

TEST(FriendMotion, ThePlayerStandsOnALockedFriendAndIsCarried) {
  MotionLevel level;
  level.Ground(-20, 20, 0);
  auto* f = level.Friend("locked", {0, 0.4f, 0}, 1, true);
  auto* p = level.Player({0, 0.8f + kHalfHeight + 0.1f, 0});
  level.Frames(30);
  EXPECT_EQ(p->myParent.Get(), f);
  EXPECT_NEAR(level.PlayerPos().y, 0.8f + kHalfHeight, 0.02f);
  // The offset is taken after the player has landed. A friend walking at 1 covers 0.5 in the next
  // 30 frames, far more than the 0.02 allowed, so a player left behind would fail the check.
  float dx = level.PlayerPos().x - f->transform()->Position().x;
  level.Frames(30);
  EXPECT_NEAR(level.PlayerPos().x - f->transform()->Position().x, dx, 0.02f);
}

// A friend the player can stand on shows it with a child collider on the one-way layer.
FriendsCharacterController* FriendWithTop(MotionLevel& level, bool topFeet) {
  auto* f = level.Friend("rider", {0, 0.4f, 0}, 0);
  f->thisChSet->isTopFeet = topFeet;
  GameObject* top = level.world.CreateObject("top", f->transform());
  top->tag = "Friend";
  top->SetLayer(kOneWay);
  auto* box = MotionLevel::Add<BoxCollider>(top);
  // The child's box has the friend's own height, so its top is at 0.4 + 0.4 = 0.8, the level the
  // player's feet are compared with.
  box->size = {0.8f, 0.8f, 1};
  top->RunCreation();
  return f;
}

TEST(FriendMotion, ATopFeetFriendCarriesThePlayerAndLetsItJump) {
  MotionLevel level;
  level.Ground(-20, 20, 0);
  auto* f = FriendWithTop(level, true);
  auto* p = level.Player({0, 0.8f + kHalfHeight + 0.3f, 0});
  level.Frames(40);
  EXPECT_EQ(p->myParent.Get(), f);
  EXPECT_NEAR(level.PlayerPos().y, 0.8f + kHalfHeight, 0.02f);
  level.PressJump();
  EXPECT_FLOAT_EQ(p->Velocity().y, 10);
  EXPECT_EQ(p->myParent.Get(), nullptr);
}

TEST(FriendMotion, AnUnlockedFriendUnderfootDoesNotHoldThePlayerUp) {
  MotionLevel level;
  level.Ground(-20, 20, 0);
  auto* f = FriendWithTop(level, false);
  auto* p = level.Player({0, 0.8f + kHalfHeight + 0.3f, 0});
  // The link to the friend is sampled after each frame because the player sinks through and may
  // have lost it by the last one.
  bool rode = false;
  for (int i = 0; i < 40; ++i) {
    level.Frames(1);
    rode = rode || p->myParent.Get() == f;
  }
  EXPECT_TRUE(rode);
  EXPECT_LT(level.PlayerPos().y - kHalfHeight, 0.8f - 0.1f);  // sank into it: not lifted
}

}  // namespace
}  // namespace vel::testing
