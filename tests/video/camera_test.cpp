/*
 * Checks how an orthographic camera maps between pixels and world points, and which camera counts
 * as the main one. The fixture supplies a world with one camera, which the tests move, untag or
 * disable before asking again.
 */
#include <gtest/gtest.h>

#include "video_fixture.h"

namespace vel {
namespace {

TEST(CameraTest, ScreenAndWorldPointsMapBothWays) {
  testing::CameraWorld cw(200, 100, 5);  // 10 units high, 20 wide
  cw.camera->transform()->SetPosition({3, -1, -50});
  struct Case {
    Vector3 pixel, world;
  };
  // The scale is 10 pixels a unit around the camera, and a pixel's z is the distance in front of
  // it. Pixel (150, 25, 50) gives x = 3 + 50 / 10 = 8, y = -1 - 25 / 10 = -3.5 and z = -50 + 50 =
  // 0.
  const Case cases[] = {
      {{0, 0, 50}, {-7, -6, 0}},      // bottom left
      {{200, 100, 0}, {13, 4, -50}},  // top right, on the camera plane
      {{100, 50, 10}, {3, -1, -40}},  // centre
      {{150, 25, 50}, {8, -3.5f, 0}},
  };
  for (const Case& c : cases) {
    Vector3 w = cw.camera->ScreenToWorldPoint(c.pixel);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    Vector3 p = cw.camera->WorldToScreenPoint(c.world);
    // The tolerance is ten times wider than for world points because one unit is ten pixels.
    EXPECT_NEAR(p.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(p.y, c.pixel.y, 1e-3);
    EXPECT_NEAR(p.z, c.pixel.z, 1e-3);
  }
  EXPECT_FLOAT_EQ(cw.camera->Aspect(), 2);
  Ray r = cw.camera->ScreenPointToRay({0, 100});
  EXPECT_EQ(r.origin, Vector3(-7, 4, -50));
  EXPECT_EQ(r.direction, Vector3(0, 0, 1));
}

TEST(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
  testing::CameraWorld cw;
  Camera* other = cw.world.CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), cw.camera);
  cw.camera->gameObject()->tag = "Untagged";
  EXPECT_EQ(Camera::Main(), cw.camera);  // first enabled
  cw.camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), other);
  // An inactive object rules out its camera just as a disabled component does. With none left Main
  // is null, so callers have to expect that.
  other->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace vel
