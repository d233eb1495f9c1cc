// The HUD panels and the background pictures fit every window shape.
#include "camera/screen_layout.h"

#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/video/register_components.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

// No window or renderer is involved: LayOutHud and CoverView are handed this size directly, and
// the tests expect the view's edges at half of it on either side of zero.
struct Shape {
  float width, height;  // the view in world units
};

// The camera stands away from the origin, so a layout that ignored its position would miss the
// expected edges. Everything under test hangs below it, the HUD panels through the menu object and
// the backgrounds directly.
class ScreenLayoutTest : public ::testing::TestWithParam<Shape> {
 protected:
  // Mounts are shared static state, so whatever an earlier test left is dropped first. If mounting
  // fails, the fatal assertion makes gtest skip the test body, though TearDown still runs.
  void SetUp() override {
    Resources::UnmountAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    RegisterVideoComponents();
    camera = world.CreateObject("Main Camera")->transform();
    camera->SetPosition({8, 12, -50});
    menu = Child(camera, "GameMenu");
  }
  void TearDown() override { Resources::UnmountAll(); }
  Transform* Child(Transform* parent, const char* name) {
    GameObject* go = world.CreateObject(name);
    go->transform()->SetParent(parent, false);
    return go->transform();
  }
  Sprite* Picture(Transform* parent, const char* name, const char* collection, const char* sprite) {
    auto* s = Child(parent, name)->gameObject()->AddComponent<Sprite>();
    // SetSprite receives only the sprite's name, so the collection is filled in before the call.
    s->collection = collection;
    EXPECT_TRUE(s->SetSprite(sprite));
    return s;
  }
  // A world box relative to the view's centre.
  Rect InView(Sprite* s) {
    // With the camera at x = 8 and a view 32 wide, the left edge is at world x = -8 and comes out
    // here as -16. Sizes need no change.
    Rect b = s->WorldBounds();
    const Vector3 c = camera->Position();
    return {b.x - c.x, b.y - c.y, b.width, b.height};
  }
  World world;
  Transform* camera = nullptr;
  Transform* menu = nullptr;
};

TEST_P(ScreenLayoutTest, PanelsSitInTheTopCornersInsideTheView) {
  const Shape v = GetParam();
  const float pad = 0.2f;
  Sprite* heart = Picture(menu, "Heart", "Hud", "heart");
  Sprite* score = Picture(menu, "Score", "Hud", "score_panel");
  Sprite* inventory = Picture(menu, "Inventory", "Hud", "inventory_frame");
  // A non-zero depth is set before the layout so that the last check can tell whether LayOutHud
  // overwrote it.
  menu->SetLocalPosition({0, 0, 5});
  LayOutHud(menu, {v.width, v.height}, pad);

  const Rect h = InView(heart), s = InView(score), i = InView(inventory);
  // Y grows upwards, so yMax is a panel's top edge. For the 32 x 18 view these are -16, 16 and 9,
  // which puts the heart's left edge at -15.8 and all three tops at 8.8.
  const float left = -v.width / 2, right = v.width / 2, top = v.height / 2;
  EXPECT_NEAR(h.x, left + pad, 1e-3f);
  EXPECT_NEAR(h.yMax(), top - pad, 1e-3f);
  EXPECT_NEAR(s.yMax(), top - pad, 1e-3f);
  EXPECT_NEAR(i.xMax(), right - pad, 1e-3f);
  EXPECT_NEAR(i.yMax(), top - pad, 1e-3f);
  EXPECT_GT(s.x, h.xMax());  // side by side, apart
  EXPECT_LT(s.xMax(), i.x);
  for (const Rect& r : {h, s, i}) {
    EXPECT_GE(r.x, left);
    EXPECT_LE(r.xMax(), right);
    EXPECT_GT(r.y, 0) << "a panel reaches into the lower half";
  }
  EXPECT_EQ(menu->LocalPosition().z, 5);  // depth in front of the level stays
}

TEST_P(ScreenLayoutTest, SkyCoversTheViewAndHillsSpanIt) {
  const Shape v = GetParam();
  Sprite* sky = Picture(camera, "Background", "Background", "bg_sky");
  Sprite* hills = Picture(camera, "HillsFar", "Background", "bg_hills_far");
  // For an 18-high view the sky is asked to be 18.72 high and to start 0.36 below the bottom edge,
  // leaving a 0.36 margin above and below.
  CoverView(sky->transform(), {v.width, v.height}, v.width * 1.04f, v.height * 1.04f, -v.height * 0.02f);
  CoverView(hills->transform(), {v.width, v.height}, v.width * 1.04f, 9, 5);
  const Rect b = InView(sky), hl = InView(hills);
  EXPECT_LE(b.x, -v.width / 2);
  EXPECT_GE(b.xMax(), v.width / 2);
  EXPECT_LE(b.y, -v.height / 2);
  EXPECT_GE(b.yMax(), v.height / 2);
  EXPECT_LE(hl.x, -v.width / 2);
  EXPECT_GE(hl.xMax(), v.width / 2);
  EXPECT_NEAR(hl.y, -v.height / 2 + 5, 1e-3f);
  // The requested 9 is a minimum, so taller hills pass, while their bottom edge must match
  // exactly.
  EXPECT_GE(hl.height, 9 - 1e-3f);
}

// In the upright shape the float divisor matters: 20 * 1280 / 720 in integers would give 35
// instead of about 35.56.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(Shape{32, 18},                  // 1280 x 720, 1920 x 1080
                                           Shape{20, 20 * 1280 / 720.0f},  // 720 x 1280, widened upright
                                           Shape{42, 18}));                // a very wide window
}  // namespace
}  // namespace vel
