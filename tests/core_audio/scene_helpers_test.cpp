/*
 * Checks small scene helpers: finding a child by name, the area a camera sees, delayed
 * destruction, and the Android activity object on other platforms. Their null arguments are
 * covered too and must give a harmless answer.
 */
#include "view/scene_helpers.h"

#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"

namespace vel {
namespace {

TEST(SceneExtensionTest, ChildByNameIsTheFirstDirectOne) {
  World world;
  GameObject* parent = world.CreateObject("Parent");
  GameObject* first = world.CreateObject("Twin", parent->transform());
  world.CreateObject("Twin", parent->transform());
  GameObject* middle = world.CreateObject("Middle", parent->transform());
  world.CreateObject("Deep", middle->transform());
  EXPECT_EQ(SceneExtension::GetChildByName(parent, "Twin"), first);
  // Deep is a grandchild, and the search does not go below the direct children.
  EXPECT_EQ(SceneExtension::GetChildByName(parent, "Deep"), nullptr);
  EXPECT_EQ(SceneExtension::GetChildByName(parent, "twin"), nullptr);
  EXPECT_EQ(SceneExtension::GetChildByName(nullptr, "Twin"), nullptr);
}

TEST(SceneExtensionTest, CameraAreaOfAnOrthographicView) {
  World world;
  Screen::SetSize(800, 400);
  Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 5;
  // The orthographic size is half the height, so the view is 10 high; at 800:400 it is 20 wide,
  // and 10 * 20 = 200.
  EXPECT_FLOAT_EQ(SceneExtension::GetCameraArea(camera), 200.0f);
  EXPECT_EQ(SceneExtension::GetCameraArea(nullptr), 0.0f);
}

TEST(SceneExtensionTest, SmartDestroyWaitsForTheEndOfTheFrameInTheGame) {
  World world;
  GameObject* go = world.CreateObject("Doomed");
  SceneExtension::SmartDestroy(go);
  SceneExtension::SmartDestroy(nullptr);
  // The object can still be found until the frame is stepped.
  EXPECT_NE(world.Find("Doomed"), nullptr);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(world.Find("Doomed"), nullptr);
}

TEST(AndroidHelperTest, OffAndroidTheActivityAnswersFalse) {
  EXPECT_FALSE(AndroidHelper::activityObj.IsValid());
  EXPECT_FALSE(AndroidHelper::activityObj.Call("moveTaskToBack", true));
}

}  // namespace
}  // namespace vel
