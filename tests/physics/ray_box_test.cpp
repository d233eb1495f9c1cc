/*
 * Checks RayEntersBox with boxes and rays whose answers can be worked out by hand. A table sends
 * rays at one unit cube and compares the hit flag, the distance and the outward normal; a second
 * test uses a box without height and one a thousandth of a unit wide. Together they fix the edge
 * rules: a ray that starts inside or leaves through a face gives no hit, while a face met exactly
 * at the start or at the maximum distance does.
 */
#include "platform/physics/ray_box.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vel {
namespace {

const Aabb kUnit{{0, 0, 0}, {1, 1, 1}};

// For a miss, distance and normal are fillers that the loop doesn't compare.
struct Case {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  bool hit;
  float distance;
  Vector3 normal;
};

TEST(RayEntersBox, Cases) {
  const Case cases[] = {
      {"from -x hits the left face", {-2, 0.5f, 0.5f}, {1, 0, 0}, 5, true, 2, {-1, 0, 0}},
      {"from +x hits the right face", {3, 0.5f, 0.5f}, {-1, 0, 0}, 5, true, 2, {1, 0, 0}},
      {"from below hits the bottom", {0.5f, -1, 0.5f}, {0, 1, 0}, 5, true, 1, {0, -1, 0}},
      {"from above hits the top", {0.5f, 1.5f, 0.5f}, {0, -1, 0}, 5, true, 0.5f, {0, 1, 0}},
      {"from -z hits the near face", {0.5f, 0.5f, -4}, {0, 0, 1}, 5, true, 4, {0, 0, -1}},
      {"from +z hits the far face", {0.5f, 0.5f, 2}, {0, 0, -1}, 5, true, 1, {0, 0, 1}},
      {"origin strictly inside misses", {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 5, false, 0, {}},
      {"on a face pointing in hits at 0", {0.5f, 1, 0.5f}, {0, -1, 0}, 5, true, 0, {0, 1, 0}},
      {"on a face pointing out misses", {0.5f, 1, 0.5f}, {0, 1, 0}, 5, false, 0, {}},
      {"on a face sliding along it misses", {0.5f, 1, 0.5f}, {1, 0, 0}, 5, false, 0, {}},
      {"grazing a face from outside enters at the side", {-1, 1, 0.5f}, {1, 0, 0}, 5, true, 1, {-1, 0, 0}},
      {"face exactly at the length is hit", {0.5f, 2, 0.5f}, {0, -1, 0}, 1, true, 1, {0, 1, 0}},
      {"face just past the length is missed", {0.5f, 2, 0.5f}, {0, -1, 0}, 0.999f, false, 0, {}},
      {"zero length on a face still hits", {1, 0.5f, 0.5f}, {-1, 0, 0}, 0, true, 0, {1, 0, 0}},
      {"box behind the origin misses", {2, 0.5f, 0.5f}, {1, 0, 0}, 5, false, 0, {}},
      {"parallel outside the slab misses", {-1, 1.5f, 0.5f}, {1, 0, 0}, 5, false, 0, {}},
      {"passes beside the box", {-3, -1, 0.5f}, {0.8f, 0.6f, 0}, 10, false, 0, {}},
      {"corner hit takes the x face",
       {-1, -1, 0.5f},
       {0.70710677f, 0.70710677f, 0},
       5,
       true,
       1.4142135f,
       {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    float t = -1;
    Vector3 n{9.f};
    const bool hit = RayEntersBox(PreparedRay(c.origin, c.direction), kUnit, c.maxDistance, t, n);
    EXPECT_EQ(hit, c.hit) << c.name;
    // Distance and normal mean something only when both sides agree on a hit; a disagreement was
    // already reported above.
    if (!hit || !c.hit) continue;
    EXPECT_FLOAT_EQ(t, c.distance) << c.name;
    EXPECT_EQ(n, c.normal) << c.name;
    // EXPECT_FLOAT_EQ treats -0 and 0 as equal, so the sign needs its own check: going down from y
    // = 1 onto the top face, (1 - 1) / -1 gives -0.
    EXPECT_FALSE(std::signbit(t)) << c.name;
  }
}

TEST(RayEntersBox, FlatAndTinyBoxes) {
  const Aabb flat{{0, 0, -1}, {4, 0, 1}};  // no height: a ray crossing its plane still enters
  float t;
  Vector3 n;
  ASSERT_TRUE(RayEntersBox(PreparedRay({1, 3, 0}, {0, -1, 0}), flat, 5, t, n));
  EXPECT_FLOAT_EQ(t, 3);
  EXPECT_EQ(n, Vector3(0, 1, 0));
  const Aabb tiny{{2, 2, 0}, {2.001f, 2.001f, 0.001f}};
  ASSERT_TRUE(RayEntersBox(PreparedRay({2.0005f, 10, 0.0005f}, {0, -1, 0}), tiny, 10, t, n));
  EXPECT_NEAR(t, 7.999f, 1e-4f);
  // x = 2.002 lies 0.001 beyond the right face at 2.001, so the ray has to pass by.
  EXPECT_FALSE(RayEntersBox(PreparedRay({2.002f, 10, 0.0005f}, {0, -1, 0}), tiny, 10, t, n));
}

}  // namespace
}  // namespace vel
