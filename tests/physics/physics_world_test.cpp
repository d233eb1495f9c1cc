/*
 * Checks ray casts, layers, triggers and bounds of a PhysicsWorld filled with hand-placed boxes.
 * Add returns an id, which later calls use to move, disable, relayer or remove the box and which a
 * hit reports; a miss reports -1. Some tests cast a hundred throwaway rays first, so that static
 * boxes have settled in the broad phase before they are queried, moved or removed. Static and
 * moving boxes must then give the same answers.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/base/log.h"

namespace vel {
namespace {

// Every box made here spans z from -0.5 to 0.5, so rays at z = 0 pass through its middle.
Aabb Box(float x0, float y0, float x1, float y1) { return {{x0, y0, -0.5f}, {x1, y1, 0.5f}}; }

const Vector3 kDown{0, -1, 0};
const Vector3 kRight{1, 0, 0};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Several tests provoke warnings on purpose. The console switch belongs to Log and outlives the
  // fixture, so TearDown must turn it back on for later tests.
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }
  PhysicsWorld world;
};

TEST_F(PhysicsWorldTest, NearestOfSeveralBoxesWithItsPointNormalAndUser) {
  int tags[3];
  world.Add(Box(0, -6, 4, -5), 0, false, true, &tags[0]);
  // The nearest box is neither the first nor the last added, and it is the one that isn't static,
  // so neither insertion order nor kind can stand in for distance.
  const int mid = world.Add(Box(0, -3, 4, -2), 0, false, false, &tags[1]);
  world.Add(Box(0, -10, 4, -9), 0, false, true, &tags[2]);
  const RayHit hit = world.RayCast({1, 0, 0}, kDown, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, mid);
  EXPECT_EQ(hit.user, &tags[1]);
  EXPECT_FLOAT_EQ(hit.distance, 2);
  EXPECT_EQ(hit.point, Vector3(1, -2, 0));
  EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
}

TEST_F(PhysicsWorldTest, EqualDistanceGoesToTheLowestId) {
  // Two stacked tiles whose left faces meet the ray at the same distance; the ray runs along their seam.
  world.Add(Box(3, 0, 4, 1), 0, false, false, nullptr);
  const int upper = world.Add(Box(3, 1, 4, 2), 0, false, true, nullptr);
  // Freeing id 0 lets the next Add take it. The lower tile is then the newer box with the lower
  // id, which shows that the tie goes by id and not by age.
  world.Remove(0);
  const int reused = world.Add(Box(3, 0, 4, 1), 0, false, true, nullptr);
  EXPECT_EQ(reused, 0);
  EXPECT_EQ(world.RayCast({0, 1, 0}, kRight, 10).collider, reused);
  // With the winner off, the upper tile is hit, proving that it was a real candidate for the same
  // ray.
  world.SetEnabled(reused, false);
  EXPECT_EQ(world.RayCast({0, 1, 0}, kRight, 10).collider, upper);
}

TEST_F(PhysicsWorldTest, LayerMasks) {
  // The three boxes lie under one another along a single ray from y = 1, so the mask alone decides
  // which is reported.
  const int onFive = world.Add(Box(0, -2, 2, -1), 5, false, true, nullptr);
  const int onTwo = world.Add(Box(0, -1, 2, 0), 2, true, true, nullptr);  // nearer, on the ray-ignoring layer
  const int onThirtySeven = world.Add(Box(0, -4, 2, -3), 37, false, true, nullptr);  // 37 & 31 = 5
  // The default mask passes over layer 2 although that box is nearest; naming bit 2 or all bits
  // brings it back. Bit 0 has no box, so it finds nothing.
  struct Case {
    uint32_t mask;
    int expected;
  } cases[] = {
      {kDefaultRaycastMask, onFive},
      {1u << 5, onFive},
      {1u << 2, onTwo},
      {~0u, onTwo},
      {1u << 0, -1},
      {0u, -1},
      {(1u << 3) | (1u << 5), onFive},
  };
  for (const Case& c : cases)
    EXPECT_EQ(world.RayCast({1, 1, 0}, kDown, 10, c.mask).collider, c.expected) << c.mask;
  // On layer 3 the box no longer answers to bit 5, so the ray goes on to the one on layer 37,
  // which shares that bit. The default mask still finds it.
  world.SetLayer(onFive, 3);
  EXPECT_EQ(world.RayCast({1, 1, 0}, kDown, 10, 1u << 5).collider, onThirtySeven);
  EXPECT_EQ(world.RayCast({1, 1, 0}, kDown, 10).collider, onFive);
}

TEST_F(PhysicsWorldTest, DisabledCollidersAreNeverHit) {
  const int near = world.Add(Box(0, -1, 2, 0), 0, true, false, nullptr);
  const int far = world.Add(Box(0, -3, 2, -2), 0, false, true, nullptr);
  world.SetEnabled(near, false);
  EXPECT_EQ(world.RayCast({1, 1, 0}, kDown, 10).collider, far);
  world.SetEnabled(far, false);
  EXPECT_FALSE(world.RayCast({1, 1, 0}, kDown, 10));
  // Enabling again restores the box where it was, and the trigger flag survives the round trip.
  // Rays do hit triggers.
  world.SetEnabled(near, true);
  EXPECT_EQ(world.RayCast({1, 1, 0}, kDown, 10).collider, near);
  EXPECT_TRUE(world.IsTrigger(near));
}

TEST_F(PhysicsWorldTest, OriginInsideABoxSeesOnlyWhatLiesBeyond) {
  // This volume is passed over because the ray starts inside it, not because it is a trigger; its
  // far face at -5 isn't reported either.
  world.Add(Box(-5, -5, 5, 5), 0, true, false, nullptr);  // e.g. a water volume around the probe
  const int ground = world.Add(Box(-5, -8, 5, -7), 0, false, true, nullptr);
  const RayHit hit = world.RayCast({0, 0, 0}, kDown, 10);
  EXPECT_EQ(hit.collider, ground);
  EXPECT_FLOAT_EQ(hit.distance, 7);
}

TEST_F(PhysicsWorldTest, RayOnAFaceAndTheLengthBoundary) {
  const int ground = world.Add(Box(0, -2, 10, 0), 0, false, true, nullptr);
  // A start exactly on the face counts as a hit at distance 0 when the ray points into the box.
  RayHit hit = world.RayCast({5, 0, 0}, kDown, 1);  // feet resting on the top face
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
  EXPECT_FALSE(world.RayCast({5, 0, 0}, {0, 1, 0}, 1));  // pointing away from the face
  // The length is inclusive: a surface exactly 1 away is reached with length 1 and missed with
  // 0.99.
  EXPECT_EQ(world.RayCast({5, 1, 0}, kDown, 1).collider, ground);
  EXPECT_FALSE(world.RayCast({5, 1, 0}, kDown, 0.99f));
  // The extra length of a ground probe (length 1 + skin 0.05) reaches a surface 1.04 below.
  EXPECT_TRUE(world.RayCast({5, 1.04f, 0}, kDown, 1.05f));
  EXPECT_FALSE(world.RayCast({5, 1.04f, 0}, kDown, 1.f));
}

TEST_F(PhysicsWorldTest, RaysFromATileCornerTouchEveryBoxMeetingThere) {
  // A box meeting the origin only at its corner is touched at distance 0 by a ray entering it or sliding
  // past its corner; one pointing straight away only leaves it, as from a face. The corners sit on the
  // grid's own cell corners, the awkward case for the broad phase.
  for (bool isStatic : {false, true})
    for (Vector2 quadrant : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)})
      for (Vector2 direction : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)}) {
        // Each of the 32 combinations gets its own world, so ids and settled statics don't carry
        // over.
        PhysicsWorld w;
        // The box stretches 8 from the shared corner into its quadrant. For quadrant (1, 1) it
        // covers -64 to -56 in x and -40 to -32 in y.
        const Vector2 a = Vector2(-64, -40), b = a + quadrant * 8.f;
        const int box =
            w.Add(Box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)), 0,
                  false, isStatic, nullptr);
        w.Add(Box(-200, -200, -199, -199), 0, false, isStatic, nullptr);  // the occupied cells reach past
        w.Add(Box(199, 199, 200, 200), 0, false, isStatic, nullptr);      // the corner on every side
        for (int i = 0; i < 100; ++i) w.RayCast({0, 0, 0}, kDown, 1);
        const RayHit hit = w.RayCast({a, 0}, {direction, 0}, 3);
        // Of the four diagonals one enters the box, two slide past its corner and one leaves it.
        // Just the last, opposite to the quadrant, has to miss.
        const bool away = direction == -quadrant;
        EXPECT_EQ(hit.collider, away ? -1 : box)
            << isStatic << " quadrant " << quadrant.x << "," << quadrant.y << " direction " << direction.x
            << "," << direction.y;
        // This holds for the miss as well, since an empty hit also has distance 0.
        EXPECT_EQ(hit.distance, 0);
      }
}

TEST_F(PhysicsWorldTest, NormalOfEachFace) {
  // A cube of half size 1 met from 3 away gives distance 2 on each of its six faces, z included,
  // so one expected distance serves every case.
  world.Add({{-1, -1, -1}, {1, 1, 1}}, 0, false, true, nullptr);
  struct Case {
    Vector3 origin, direction, normal;
  } cases[] = {
      {{-3, 0, 0}, {1, 0, 0}, {-1, 0, 0}}, {{3, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
      {{0, -3, 0}, {0, 1, 0}, {0, -1, 0}}, {{0, 3, 0}, {0, -1, 0}, {0, 1, 0}},
      {{0, 0, -3}, {0, 0, 1}, {0, 0, -1}}, {{0, 0, 3}, {0, 0, -1}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const RayHit hit = world.RayCast(c.origin, c.direction, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.normal, c.normal);
    EXPECT_FLOAT_EQ(hit.distance, 2);
  }
}

TEST_F(PhysicsWorldTest, DirectionIsNormalisedAndBadRaysGiveTheEmptyHit) {
  world.Add(Box(0, -2, 10, 0), 0, false, true, nullptr);
  // The direction is 10 long, yet the distance is 3 and the length 4 suffices: both are measured
  // in world units, not in multiples of the direction.
  const RayHit hit = world.RayCast({5, 3, 0}, {0, -10, 0}, 4);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit.distance, 3);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Apart from its one bad value, each ray is like the good one, which would hit the box 3 below.
  // An empty result therefore comes from the bad value and not from a lack of targets.
  const RayHit bad[] = {
      world.RayCast({5, 3, 0}, {0, 0, 0}, 4), world.RayCast({5, 3, 0}, {0, nan, 0}, 4),
      world.RayCast({5, nan, 0}, kDown, 4),   world.RayCast({5, 3, 0}, kDown, -1),
      world.RayCast({5, 3, 0}, kDown, nan),   world.RayCast({inf, 3, 0}, kDown, 4),
  };
  for (const RayHit& h : bad) {
    EXPECT_EQ(h.collider, -1);
    EXPECT_EQ(h.user, nullptr);
    EXPECT_EQ(h.point, Vector3(0.f));
    EXPECT_EQ(h.normal, Vector3(0.f));
    EXPECT_EQ(h.distance, 0.f);
  }
  // An infinite length is valid, unlike an infinite origin, and means no limit.
  EXPECT_TRUE(world.RayCast({5, 3, 0}, kDown, inf));
}

TEST_F(PhysicsWorldTest, MovingAColliderMovesWhereItIsHit) {
  for (bool isStatic : {false, true}) {
    PhysicsWorld w;
    const int box = w.Add(Box(0, 0, 1, 1.5f), 0, false, isStatic, nullptr);
    for (int i = 0; i < 100; ++i) w.RayCast({0.5f, 5, 0}, kDown, 10);  // long enough for statics to settle
    EXPECT_EQ(w.RayCast({0.5f, 5, 0}, kDown, 10).collider, box);
    // A small step inside the same cells, then a long jump to other cells and a negative place.
    w.SetBounds(box, Box(0.2f, 0, 1.2f, 1.5f));
    // The box now starts at x = 0.2, so 0.1 lies in the strip it left and 1.1 in the strip it
    // gained. Stale bounds would fail both checks.
    EXPECT_FALSE(w.RayCast({0.1f, 5, 0}, kDown, 10)) << isStatic;
    EXPECT_TRUE(w.RayCast({1.1f, 5, 0}, kDown, 10)) << isStatic;
    w.SetBounds(box, Box(-41, -7.5f, -40, -6));
    EXPECT_FALSE(w.RayCast({0.5f, 5, 0}, kDown, 10)) << isStatic;
    // The new top is at -6, so a ray from y = 0 hits at 6.
    const RayHit hit = w.RayCast({-40.5f, 0, 0}, kDown, 10);
    EXPECT_EQ(hit.collider, box) << isStatic;
    EXPECT_FLOAT_EQ(hit.distance, 6) << isStatic;
    EXPECT_EQ(w.Bounds(box).min, Vector3(-41, -7.5f, -0.5f));
  }
}

TEST_F(PhysicsWorldTest, RemovedCollidersAreGoneAndTheirIdsReported) {
  const int a = world.Add(Box(0, -1, 2, 0), 0, false, true, nullptr);
  const int b = world.Add(Box(0, -3, 2, -2), 0, false, false, nullptr);
  // The static box is removed after it has settled and the moving one from its own state, so both
  // ways out are covered.
  for (int i = 0; i < 100; ++i) world.RayCast({1, 1, 0}, kDown, 10);
  world.Remove(a);
  EXPECT_EQ(world.RayCast({1, 1, 0}, kDown, 10).collider, b);
  world.Remove(b);
  EXPECT_FALSE(world.RayCast({1, 1, 0}, kDown, 10));
  EXPECT_EQ(world.Count(), 0);
  LogCapture log;
  // None of these four ids is in the world: two were removed, 99 was not handed out and -1 is no
  // id. Each call warns once and does nothing else, and Bounds returns zeros.
  world.SetBounds(a, Box(0, 0, 1, 1));
  world.Remove(b);
  world.SetEnabled(99, true);
  EXPECT_EQ(world.Bounds(-1).max, Vector3(0.f));
  EXPECT_EQ(log.Warnings().size(), 4u);
  EXPECT_TRUE(log.Contains("SetBounds on collider " + std::to_string(a) + ", which is not in the world"));
  // Bounds given to a removed id must not bring its box back.
  EXPECT_FALSE(world.RayCast({1, 1, 0}, kDown, 10));
}

TEST_F(PhysicsWorldTest, HugeTinyAndFarBoxes) {
  // Sizes run from 0.001 to 2e30, so the broad phase can't rely on boxes being of about one cell's
  // size.
  const int huge = world.Add(Box(-5000, -200, 5000, -100), 0, false, true, nullptr);
  const int tiny = world.Add(Box(-300.0005f, 10, -299.9995f, 10.001f), 0, false, true, nullptr);
  // Floats near a million are 0.0625 apart, so the whole-number offsets used here stay exact.
  const int far = world.Add(Box(-1e6f, -1e6f, -1e6f + 4, -1e6f + 2), 0, false, false, nullptr);
  // It begins at z = 50, so rays within the z = 0 plane pass it by and just the two cast along z
  // test it.
  const int plane = world.Add({{-1e30f, -1e30f, 50}, {1e30f, 1e30f, 51}}, 0, false, true, nullptr);
  for (int i = 0; i < 100; ++i) world.RayCast({0, 0, 0}, kDown, 1);
  struct Case {
    Vector3 origin, direction;
    float length;
    int expected;
    float distance;
  } cases[] = {
      {{4321, -90, 0}, kDown, 20, huge, 10},
      {{-4999.5f, -250, 0}, {0, 1, 0}, 100, huge, 50},
      {{0, -150, 0}, kDown, 20, -1, 0},  // inside the huge box
      {{-300, 20, 0}, kDown, 10, tiny, 9.999f},
      {{-1e6f + 1, -1e6f + 5, 0}, kDown, 4, far, 3},
      {{123, 456, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), plane, 50},
      {{123, 456, 0}, {0, 0, -1}, 1e9f, -1, 0},
  };
  for (const Case& c : cases) {
    const RayHit hit = world.RayCast(c.origin, c.direction, c.length);
    EXPECT_EQ(hit.collider, c.expected) << c.origin.x << "," << c.origin.y;
    // Distance is compared for hits alone; the 0 in the rows that expect a miss is a filler.
    if (c.expected >= 0) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
  }
}

TEST_F(PhysicsWorldTest, BadBoundsAreReportedOnceAndLeftOut) {
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const int box = world.Add(Box(0, -1, 2, 0), 0, false, false, nullptr);
  world.SetBounds(box, Box(0, nan, 2, 0));
  // The same bad bounds a second time add no further warning, so an object stuck with NaN doesn't
  // flood the log frame after frame.
  world.SetBounds(box, Box(0, nan, 2, 0));
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_TRUE(log.Contains("collider " + std::to_string(box) + " got NaN bounds"));
  EXPECT_FALSE(world.RayCast({1, 1, 0}, kDown, 10));
  std::vector<std::pair<int, int>> pairs;
  // This trigger covers the place where the box was before its bad bounds. An empty pair list
  // shows that the box is left out of overlaps as well as rays, and that its old bounds aren't
  // used instead.
  world.Add(Box(0, -1, 2, 0), 0, true, true, nullptr);
  world.FindTriggerOverlaps(pairs);
  EXPECT_TRUE(pairs.empty());
  // Corners handed over swapped (a mirrored object) are put in order.
  world.SetBounds(box, {{2, 5, 0.5f}, {0, 4, -0.5f}});
  EXPECT_EQ(world.Bounds(box).min, Vector3(0, 4, -0.5f));
  // Good bounds return the box to the casts: its top at 5 is met before the trigger's at 0.
  EXPECT_EQ(world.RayCast({1, 10, 0}, kDown, 10).collider, box);
}

}  // namespace
}  // namespace vel
