// The follow camera in the shipped game scene, run in-process: the layout by shape and turn, the
// follow inside the level's bounds, the background and the sky star.
#include "camera/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/component_catalog.h"
#include "core/m_ctrl.h"
#include "platform/base/log.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"

namespace vel {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kTol = 1e-3f;

class FollowCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    RegisterAllComponents();
    MCtrl::ResetSharedState();
    Time::Reset();
    Input::Reset();
    Screen::SetDevice(DeviceOrientation::Unknown);
  }
  void TearDown() override {
    world.reset();
    MCtrl::ResetSharedState();
    Screen::SetDevice(DeviceOrientation::Unknown);
    Screen::SetSize(1280, 720);
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
  }
  void Start(int width, int height) {
    Screen::SetSize(width, height);
    world = std::make_unique<World>();
    ASSERT_TRUE(world->LoadScene("Scenes/Game.json"));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  FollowCamera* Cam() const { return MCtrl::followCamera.Get(); }
  Transform* Find(const char* path) const {
    GameObject* go = world->FindPath(path);
    return go ? go->transform() : nullptr;
  }
  Vector3 CameraAt() const { return Cam()->transform()->Position(); }
  std::unique_ptr<World> world;
};

TEST_F(FollowCameraTest, StaysStillUntilTheLevelsBoundsArrive) {
  Start(1280, 720);
  Transform* player = Find("Player");
  Frames(1);
  player->SetPosition({45, 30, -1});  // anywhere: the camera does not care yet
  Frames(10);
  EXPECT_EQ(CameraAt(), Vector3(33, 20, -50));
  EXPECT_EQ(Cam()->RectTileMap().width, 0);
  Frames(20);                                          // past the loader's 0.3 s
  EXPECT_NEAR(Cam()->RectTileMap().width, 659, kTol);  // the winter level: 330 x 30 tiles of 2 units
  EXPECT_NEAR(Cam()->RectTileMap().height, 59, kTol);
  EXPECT_EQ(CameraAt().z, -50);
}

TEST_F(FollowCameraTest, APlayerStandingInTheBandLeavesTheCameraWhereItIs) {
  Start(1280, 720);
  Frames(60);
  const Vector3 before = CameraAt();
  // The start marker lies left of the band around the scene's camera place (x = 33): the camera has
  // brought the player to the band's left edge, and keeps still while she stands there.
  EXPECT_LT(before.x, 33);
  EXPECT_NEAR(before.x, Find("Player")->Position().x + Cam()->NoFollowWidth() * 0.5f, kTol);
  EXPECT_NEAR(before.y, 22 + 26 * 0.1f, 0.05f);  // over the player on the floor at y = 22
  Frames(60);
  EXPECT_EQ(CameraAt(), before);
}

TEST_F(FollowCameraTest, BackgroundScrollsByItsOwnWidthAcrossTheLevel) {
  Start(1280, 720);
  Frames(60);
  const float w = Cam()->BgdWidth(), k = Cam()->BgdCoeff();
  EXPECT_NEAR(k, w / Cam()->RectTileMap().width, 1e-5f);
  Transform* bg = Find("Main Camera/GameMenu/BackGrd");
  EXPECT_NEAR(bg->LocalPosition().x, w * 0.5f - CameraAt().x * k, kTol);
  // The background covers the view: its box is at least the view's width and height.
  EXPECT_GE(w, MCtrl::ScreenWidth);
}

TEST_F(FollowCameraTest, PortraitAtHalfAspectPutsTheHeartPanelInTheCorner) {
  Start(500, 1000);
  EXPECT_EQ(Cam()->LayoutCount(), 1);  // the forced first layout, at creation
  EXPECT_NEAR(MCtrl::f_camera->orthographicSize, 21, kTol);
  EXPECT_NEAR(MCtrl::ScreenWidth, 21, kTol);
  EXPECT_NEAR(MCtrl::padding, 0.42f, kTol);
  EXPECT_NEAR(Cam()->NoFollowWidth(), 6.3f, kTol);
  const Vector3 heart = Find("Main Camera/GameMenu/HeartPanel")->LocalPosition();
  EXPECT_NEAR(heart.x, 10.29f, kTol);
  EXPECT_NEAR(heart.y, 20.79f, kTol);
}

TEST_F(FollowCameraTest, ATurnToPortraitWaitsForTheAspectAndLaysOutOnce) {
  Start(1280, 720);
  Frames(5);
  Screen::SetDevice(DeviceOrientation::Portrait);  // the device turns; the picture follows later
  Frames(30);
  EXPECT_TRUE(Cam()->IsLayoutPending());
  EXPECT_EQ(Cam()->LayoutCount(), 1);
  Screen::SetSize(720, 1280);
  Frames(1);
  EXPECT_EQ(Cam()->LayoutCount(), 1);  // one more frame after the aspect agrees
  Frames(30);
  EXPECT_EQ(Cam()->LayoutCount(), 2);
  EXPECT_FALSE(Cam()->IsLayoutPending());
  EXPECT_NEAR(MCtrl::f_camera->orthographicSize, 19, kTol);
  EXPECT_NEAR(Cam()->CameraShiftYcoef(), 0.15f, kTol);
}

TEST_F(FollowCameraTest, LandscapeRightAfterLandscapeLeftStartsNothing) {
  Start(1280, 720);
  Frames(5);
  Screen::SetDevice(DeviceOrientation::LandscapeRight);
  Frames(30);
  EXPECT_FALSE(Cam()->IsLayoutPending());
  EXPECT_EQ(Cam()->LayoutCount(), 1);
}

TEST_F(FollowCameraTest, AnAspectThatNeverFollowsIsLaidOutAfter500Frames) {
  Start(1280, 720);
  Frames(5);
  Screen::SetDevice(DeviceOrientation::Portrait);
  Frames(499);
  EXPECT_EQ(Cam()->LayoutCount(), 1);
  Frames(5);
  EXPECT_EQ(Cam()->LayoutCount(), 2);
  EXPECT_NEAR(MCtrl::f_camera->orthographicSize, 19, kTol);  // portrait, as asked, at aspect 1.78
}

TEST_F(FollowCameraTest, AWindowOnePixelHighIsLaidOutWithoutFault) {
  Start(1280, 1);
  Frames(30);
  EXPECT_NEAR(MCtrl::ScreenHeight, 26, kTol);
  EXPECT_TRUE(std::isfinite(MCtrl::ScreenWidth));
  EXPECT_TRUE(std::isfinite(CameraAt().x));
}

TEST_F(FollowCameraTest, TheSkyStarFliesToTheMarkerAndBack) {
  Start(1280, 720);
  Frames(30);
  Transform* star = Find("Main Camera/GameMenu/SkyStar");
  GameObject* marker = world->Find("vifliem_star");
  ASSERT_NE(marker, nullptr);
  const float corner = MCtrl::skyStarLocPosXdef;
  EXPECT_NEAR(star->LocalPosition().x, corner, kTol);
  // On the cliff the star (the marker) comes into view: the player walks there (a step a frame) and
  // the camera follows.
  Transform* player = Find("Player");
  for (float x = 445; x <= 470; x += 0.25f) {
    player->SetPosition({x, 36, -1});
    Frames(1);
  }
  EXPECT_TRUE(Cam()->IsInSvSheta());
  EXPECT_FALSE(Cam()->IsCompleteSkyStarMove());
  Frames(200);  // the 3 s flight
  EXPECT_TRUE(Cam()->IsCompleteSkyStarMove());
  EXPECT_NEAR(star->Position().x, marker->transform()->Position().x, kTol);
  // Back: out of the zone the star returns to its corner.
  player->SetPosition({425, 36, -1});  // back along the cliff, the star out of the view
  Frames(30);
  EXPECT_FALSE(Cam()->IsInSvSheta());
  EXPECT_FALSE(Cam()->IsCompleteSkyStarMove());
  // The return tween starts again every step while the star is away, each from where the star is, so
  // it closes in; once it is within the padding the last one runs its course to the corner.
  Frames(600);
  EXPECT_NEAR(star->LocalPosition().x, corner, kTol);
}

}  // namespace
}  // namespace vel
