/*
 * Checks a ray probe tied to an anchor transform: where its ray starts and points, what it hits
 * and how far Push would move its owner. The fixture places the anchor at (2, 3, 0), and Ground
 * puts a box under it with its top at a chosen height. The expected distances follow from the
 * anchor's height of 3 and the probe's default length of 1.
 */
#include "body/raycast_collider.h"

#include <gtest/gtest.h>

#include "platform/core/box_collider.h"
#include "test_world.h"

namespace vel {
namespace {

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anchor = tw.world.CreateObject("anchor");
    anchor->transform()->SetPosition({2, 3, 0});
    probe.transform = anchor->transform();
  }
  // Ground whose top face lies at `top`, under x = 2.5.
  void Ground(float top) {
    GameObject* g = tw.world.CreateObject("ground");
    g->SetLayer(9);
    // The box is 10 high and centred on its position, so the centre goes 5 below the wanted top: a
    // top of 2.2 needs a centre at -2.8.
    g->transform()->SetPosition({2.5f, top - 5, 0});
    g->AddComponent<BoxCollider>()->size = {10, 10, 10};
    // These tests run no frames, so the collider is refreshed by hand once its position and size
    // are set.
    g->GetComponent<BoxCollider>()->Refresh();
  }
  testing::TestWorld tw;
  GameObject* anchor = nullptr;
  RaycastCollider probe;
  const uint32_t mask = Physics::LayerBit(9);
};

TEST_F(ProbeTest, RayStartsAtAnchorPlusOffsetAlongDirection) {
  probe.offset = {0.5f, -1, 0};
  probe.direction = RC_Direction::DOWN;
  EXPECT_EQ(probe.Origin(), Vector3(2.5f, 2, 0));
  EXPECT_EQ(probe.WorldDirection(), Vector3(0, -1, 0));
}

TEST_F(ProbeTest, LocalRotationTurnsOffsetAndDirection) {
  anchor->transform()->SetLocalEulerAngles({0, 0, 90});
  probe.offset = {1, 0, 0};
  probe.direction = RC_Direction::RIGHT;
  Vector3 o = probe.Origin();
  // A quarter turn about z carries the offset (1, 0, 0) to (0, 1, 0), so the origin moves to (2,
  // 4, 0) and right becomes up.
  EXPECT_NEAR(o.x, 2, 1e-5);
  EXPECT_NEAR(o.y, 4, 1e-5);
  EXPECT_NEAR(probe.WorldDirection().y, 1, 1e-5);
}

TEST_F(ProbeTest, DirectionVectors) {
  // A value outside the four directions gives a zero vector.
  const std::pair<RC_Direction, Vector3> cases[] = {{RC_Direction::UP, {0, 1, 0}},
                                                    {RC_Direction::DOWN, {0, -1, 0}},
                                                    {RC_Direction::LEFT, {-1, 0, 0}},
                                                    {RC_Direction::RIGHT, {1, 0, 0}},
                                                    {static_cast<RC_Direction>(7), {0, 0, 0}}};
  for (auto& [d, v] : cases) {
    probe.direction = d;
    EXPECT_EQ(probe.GetVectorForDirection(), v);
  }
}

TEST_F(ProbeTest, SkinSizeExtendsTheRay) {
  probe.direction = RC_Direction::DOWN;
  // The ground lies 1.04 below the anchor, just out of reach of the ray of length 1; a skin of
  // 0.05 extends it to 1.05.
  Ground(3 - 1.04f);
  EXPECT_FALSE(probe.IsColliding(mask));
  EXPECT_TRUE(probe.IsColliding(mask, 0.05f));
}

TEST_F(ProbeTest, PushFromHitDistance) {
  probe.direction = RC_Direction::DOWN;
  Ground(3 - 0.8f);
  RaycastHit near = probe.GetCollision(mask);
  // Push is the ray length minus the hit distance, taken against the ray: 1 - 0.8 = 0.2 upwards,
  // out of the ground.
  EXPECT_NEAR(probe.Push(near).y, 0.2f, 1e-5);
  // The first ground must be gone before the next query, and no frame runs here to complete a
  // delayed destroy.
  tw.world.DestroyImmediate(tw.world.Find("ground"));
  Ground(3 - 1.3f);
  EXPECT_FALSE(probe.GetCollision(mask));
  RaycastHit far = probe.GetCollision(mask, 0.5f);
  // The skin widens the search but is not counted in the push: 1 - 1.3 = -0.3 moves the owner down
  // onto the ground.
  EXPECT_NEAR(probe.Push(far).y, -0.3f, 1e-5);
  EXPECT_EQ(probe.Push(RaycastHit{}), Vector3(0, 0, 0));
}

TEST_F(ProbeTest, NoAnchorMeansNoHitAndNoDrawing) {
  probe.transform = nullptr;
  Ground(2.5f);
  EXPECT_FALSE(probe.IsColliding());
  RaycastCollider::DebugLine line;
  EXPECT_FALSE(probe.DrawRayCast(line));
}

TEST_F(ProbeTest, DebugLineColourByDirection) {
  probe.direction = RC_Direction::DOWN;
  probe.distance = 2;
  RaycastCollider::DebugLine line;
  ASSERT_TRUE(probe.DrawRayCast(line));
  EXPECT_EQ(line.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(line.to, Vector3(2, 1, 0));
}

}  // namespace
}  // namespace vel
