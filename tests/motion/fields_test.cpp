/*
 * Loads a player, a lift and a friend from scene JSON and checks that the values arrive in their
 * components. The objects are built first and finished together, after which fields, references
 * and defaults are compared. No frame is stepped, so what is read is the state right after
 * loading.
 */
#include <gtest/gtest.h>

#include "motion/platform.h"
#include "motion_level.h"
#include "platform/base/log.h"
#include "platform/core/scene_loader.h"

namespace vel::testing {
namespace {

// Everything a level designer sets on the player and a friend reaches the components.
TEST(MotionFields, APlayerAndAFriendLoadFromSceneJson) {
  MotionLevel level;
  // Some values are left out on purpose, such as the run speed and the probe's anchor, to show
  // that defaults survive a partly filled group.
  const Json scene = Json::parse(R"({"objects": [
    {"name": "Player", "components": [
      {"type": "RaycastCharacterInput"},
      {"type": "RaycastCharacterController", "characterInput": "Player",
       "feetColliders": [{"offset": [0.3, 0, 0], "distance": 0.8, "direction": "DOWN"}],
       "sideColliders": [{"distance": 0.4, "direction": "RIGHT"}],
       "movement": {"walkSpeed": 2, "skinSize": 0.01},
       "jump": {"canDoubleJump": true, "doubleJumpVelocity": 7},
       "slopes": {"groundError": 0.1}, "climbing": {"speed": 3},
       "backgroundLayer": 0, "passThroughLayer": 11, "passWaterLayer": 4, "climableLayer": 8}]},
    {"name": "Lift", "components": [{"type": "UpAndDownPlatform", "maxHeight": 4, "minHeight": 1, "speed": 2}]},
    {"name": "Friend", "tag": "Friend", "components": [
      {"type": "CharacterSettings", "Text": "hello", "isLocked": true, "healthScore": -5},
      {"type": "FriendsCharacterController", "movement": {"isVertical": true, "walkSpeed": 1.5},
       "isGravity": false, "sideColliders": [{"direction": "UP", "distance": 0.5}]}]}]})");
  // Capturing starts before the load, so a warning about any field in this scene fails the test.
  LogCapture log;
  LoadContext ctx;
  ctx.file = "test scene";
  ctx.world = &level.world;
  level.world.SetBuilding(true);
  std::vector<GameObject*> roots;
  // The roots keep the order of the JSON: 0 is the player, 1 the lift, 2 the friend.
  for (auto& o : scene["objects"]) roots.push_back(SceneLoader::BuildObject(level.world, o, nullptr, ctx));
  level.world.SetBuilding(false);
  // Comes after all the roots exist and building mode is off again.
  SceneLoader::Finish(ctx, roots);
  EXPECT_TRUE(log.Warnings().empty()) << (log.Warnings().empty() ? "" : log.Warnings()[0]);

  auto* p = roots[0]->GetComponent<RaycastCharacterController>();
  ASSERT_NE(p, nullptr);
  // The JSON gives only an object's name; the reference ends up at the input component on that
  // object.
  EXPECT_EQ(p->characterInput.Get(), roots[0]->GetComponent<RaycastCharacterInput>());
  ASSERT_EQ(p->feetColliders.size(), 1u);
  EXPECT_EQ(p->feetColliders[0].direction, RC_Direction::DOWN);
  EXPECT_EQ(p->feetColliders[0].transform.Get(), roots[0]->transform());  // no anchor: the character
  EXPECT_EQ(p->movement.walkSpeed, 2);
  EXPECT_EQ(p->movement.runSpeed, 5);  // untouched default
  EXPECT_FLOAT_EQ(p->movement.skinSize, 0.01f);
  EXPECT_TRUE(p->jump.canDoubleJump);
  EXPECT_EQ(p->jump.doubleJumpVelocity, 7);
  EXPECT_FLOAT_EQ(p->slopes.groundError, 0.1f);
  EXPECT_EQ(p->climbing.speed, 3);
  EXPECT_EQ(p->passThroughLayer, 11);

  auto* lift = roots[1]->GetComponent<UpAndDownPlatform>();
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->maxHeight, 4);

  auto* f = roots[2]->GetComponent<FriendsCharacterController>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->movement.isVertical);
  // The vertical switch turns the walking speed of 1.5 into upward speed, already set before the
  // first step.
  EXPECT_EQ(f->Velocity(), Vector3(0, 1.5f, 0));
  EXPECT_FALSE(f->isGravity);
  // Not named in the JSON: the friend finds the settings on its own object.
  EXPECT_EQ(f->thisChSet.Get(), roots[2]->GetComponent<CharacterSettings>());
  EXPECT_EQ(f->thisChSet->Text, "hello");
  EXPECT_EQ(f->thisChSet->healthScore, -5);
  EXPECT_EQ(roots[2]->Layer(), 0);  // locked: on the solid layer
}

}  // namespace
}  // namespace vel::testing
