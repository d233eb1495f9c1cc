/*
 * Feeds the motion controllers incomplete or out-of-range set-ups and checks that they log a
 * warning or fall back to a default, and then keep running. Each test builds a small level, leaves
 * out or spoils one part, and steps frames to see how the character moves. Where the log is
 * captured matters: layer warnings come during RunCreation, while missing settings or input are
 * reported after it.
 */
#include <gtest/gtest.h>

#include "motion_level.h"
#include "platform/base/log.h"

namespace vel::testing {
namespace {

// The false argument leaves the probes out. The player starts at standing height, so a centre
// below 0 means that it sank through the ground, while the stick still moves it sideways.
TEST(BadInput, ACharacterWithoutProbesWarnsAndFalls) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  LogCapture log;
  auto* p = level.Player({0, kHalfHeight, 0}, false);
  level.input->x = 1;
  level.input->jumpButtonDown = true;
  level.Frames(30);
  EXPECT_TRUE(log.Contains("Player': no feet probes"));
  EXPECT_LT(level.PlayerPos().y, 0);  // nothing holds it up
  EXPECT_GT(p->Velocity().x, 0);
}

TEST(BadInput, AProbeWithoutAnAnchorUsesTheCharacter) {
  MotionLevel level;
  auto* p = level.Player({2, 3, 0});
  ASSERT_FALSE(p->feetColliders.empty());
  EXPECT_EQ(p->feetColliders[0].transform.Get(), p->transform());
  // One drawn probe is expected for each entry of the three lists.
  EXPECT_EQ(p->DrawProbes().size(),
            p->feetColliders.size() + p->headColliders.size() + p->sideColliders.size());
}

// Numbers wrap by 32: 32 becomes 0 and -3 becomes 29. Resting at half height after 60 frames shows
// that the wrapped ground layer is really used, not just reported.
TEST(BadInput, LayerNumbersOutsideTheRangeWarnAndWrap) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  GameObject* go = level.world.CreateObject("P2");
  go->transform()->SetPosition({0, kHalfHeight, 0});
  auto* c = MotionLevel::Add<RaycastCharacterController>(go);
  c->feetColliders.push_back(MotionLevel::Probe({0, 0, 0}, kHalfHeight, RC_Direction::DOWN));
  c->backgroundLayer = 32;  // wraps to 0, the ground
  c->passWaterLayer = kWater;
  c->climableLayer = -3;
  LogCapture log;
  // The fields must be set before this call, which checks the layers.
  go->RunCreation();
  EXPECT_TRUE(log.Contains("backgroundLayer 32 is outside 0..31; layer 0 is used"));
  EXPECT_TRUE(log.Contains("climableLayer -3 is outside 0..31; layer 29 is used"));
  level.Frames(60);
  EXPECT_NEAR(go->transform()->Position().y, kHalfHeight, 0.01f);
}

TEST(BadInput, GroundSharingTheWaterLayerIsReported) {
  MotionLevel level;
  GameObject* go = level.world.CreateObject("Same");
  auto* c = MotionLevel::Add<RaycastCharacterController>(go);
  // Setting this one apart leaves a single clashing pair, so the second check can prove that no
  // other pair is reported.
  c->climableLayer = kClimb;  // the water layer stays 0, like the ground
  LogCapture log;
  go->RunCreation();
  EXPECT_TRUE(log.Contains("Same': backgroundLayer and passWaterLayer are both 0"));
  EXPECT_FALSE(log.Contains("climableLayer are both"));
}

// Without settings the friend still walks at its default speed of 3.
TEST(BadInput, AFriendWithoutSettingsWarnsAndWalks) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  GameObject* go = level.world.CreateObject("bare");
  go->tag = "Friend";
  go->transform()->SetPosition({0, 0.4f, 0});
  auto* box = MotionLevel::Add<BoxCollider>(go);
  box->size = {0.8f, 0.8f, 1};
  box->isTrigger = true;
  auto* f = MotionLevel::Add<FriendsCharacterController>(go);
  go->RunCreation();
  LogCapture log;
  auto* p = level.Player({-3, kHalfHeight, 0});
  level.Frames(60);
  EXPECT_TRUE(log.Contains("bare': no CharacterSettings"));
  EXPECT_EQ(f->Velocity().x, 3);
  EXPECT_EQ(go->Layer(), 2);  // not solid for the player
  // Touching the player is harmless, and the player may ride over nothing.
  f->transform()->SetPosition(level.PlayerPos());
  level.Frames(5);
  EXPECT_EQ(p->EnteredFriend(), nullptr);
}

// Here the ground probe works, so the character neither falls nor drifts.
TEST(BadInput, AControllerWithoutAnInputRecordWarnsAndStandsStill) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  GameObject* go = level.world.CreateObject("NoInput");
  go->transform()->SetPosition({0, kHalfHeight, 0});
  auto* c = MotionLevel::Add<RaycastCharacterController>(go);
  c->feetColliders.push_back(MotionLevel::Probe({0, 0, 0}, kHalfHeight, RC_Direction::DOWN));
  c->passWaterLayer = kWater;
  c->climableLayer = kClimb;
  go->RunCreation();
  LogCapture log;
  level.Frames(30);
  EXPECT_TRUE(log.Contains("NoInput': no characterInput"));
  EXPECT_NEAR(go->transform()->Position().y, kHalfHeight, 0.01f);
  EXPECT_EQ(go->transform()->Position().x, 0);
}

}  // namespace
}  // namespace vel::testing
