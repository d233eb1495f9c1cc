// The world against a plain scan of every box, on a seeded random level that keeps changing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "platform/physics/physics_world.h"
#include "platform/physics/ray_box.h"

namespace vel {
namespace {

// The expected state of one collider, which RandomLevel keeps in step with the world. The alive
// flag starts false, so slots created only to reach a higher id aren't taken for colliders.
struct Model {
  Aabb bounds;
  int layer = 0;
  bool trigger = false, isStatic = false, enabled = true, alive = false;
};

class RandomLevel {
 public:
  explicit RandomLevel(uint32_t seed) : rng_(seed) {}

  // Keeps the top 24 bits of a draw, which a float holds exactly, and scales them to a fraction
  // from 0 to just under 1. A draw of 0x80000000 becomes 8388608, then 0.5, so Uniform(-3, 2)
  // returns -0.5.
  float Uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng_() >> 8) * (1.f / 16777216.f);
  }
  // Both ends are included: Int(-40, 40) takes the remainder by 81. The range must not be empty,
  // as hi == lo - 1 would divide by zero.
  int Int(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<uint32_t>(hi - lo + 1)); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  // Level-like pieces: merged 2-unit tiles, loose boxes, the odd huge or tiny one, characters.
  Aabb RandomBox(bool isStatic) {
    const float z0 = Chance(0.8f) ? -0.5f : Uniform(-3, 2);
    const float z1 = z0 + (Chance(0.9f) ? 1.f : Uniform(0, 4));
    float x0, y0, w, h;
    // One draw chooses the shape. Statics get 60% tiles, 25% loose boxes, 7% tiny, 2% far and 6%
    // huge; for the others the tile branch is closed, so loose boxes take the whole 85%.
    const float kind = Uniform(0, 1);
    if (isStatic && kind < 0.6f) {
      x0 = 2.f * Int(-40, 40), y0 = 2.f * Int(-25, 25), w = 2.f * Int(1, 8), h = 2.f * Int(1, 2);
    } else if (kind < 0.85f) {
      x0 = Uniform(-80, 80), y0 = Uniform(-50, 50), w = Uniform(0.5f, 3), h = Uniform(0.5f, 3);
    } else if (kind < 0.92f) {
      x0 = Uniform(-80, 80), y0 = Uniform(-50, 50), w = Uniform(0.0005f, 0.05f), h = Uniform(0.0005f, 0.05f);
    } else if (kind < 0.94f) {
      // Far out: the grid's occupied region becomes sparse, which it stores differently.
      x0 = Uniform(-1, 1) * 4e4f, y0 = Uniform(-1, 1) * 4e4f, w = Uniform(0.5f, 3), h = Uniform(0.5f, 3);
    } else {
      x0 = Uniform(-3000, 0), y0 = Uniform(-60, 60), w = Uniform(100, 6000), h = Uniform(0.5f, 300);
    }
    return {{x0, y0, z0}, {x0 + w, y0 + h, z1}};
  }

  int Add(PhysicsWorld& world, bool isStatic) {
    Model m;
    m.bounds = RandomBox(isStatic);
    m.layer = Int(0, 5);
    m.trigger = Chance(0.3f);
    m.isStatic = isStatic;
    m.alive = true;
    const int id = world.Add(m.bounds, m.layer, m.trigger, m.isStatic, nullptr);
    // Ids index models_ directly, so the vector grows only for an id past its end. The world may
    // reuse an id, but only after its model was marked dead.
    if (id >= static_cast<int>(models_.size())) models_.resize(id + 1);
    EXPECT_FALSE(models_[id].alive) << "id " << id << " handed out twice";
    models_[id] = m;
    return id;
  }

  // Draws ids until a live one turns up, so without a live model it would never return. The test
  // makes 12 * (8 + 40) = 576 changes to 780 colliders, which leaves at least 204 even if each
  // were a removal.
  int RandomLive() {
    for (;;) {
      const int id = Int(0, static_cast<int>(models_.size()) - 1);
      if (models_[id].alive) return id;
    }
  }

  void Mutate(PhysicsWorld& world) {
    const int id = RandomLive();
    Model& m = models_[id];
    const float what = Uniform(0, 1);
    if (what < 0.5f) {
      // A zero step marks the 30% of moves that replace the box outright; the rest shift it by at
      // most 0.3 on x and y.
      const Vector3 step =
          Chance(0.7f) ? Vector3(Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f), 0) : Vector3(0.f);
      m.bounds =
          step == Vector3(0.f) ? RandomBox(m.isStatic) : Aabb{m.bounds.min + step, m.bounds.max + step};
      world.SetBounds(id, m.bounds);
    } else if (what < 0.65f) {
      m.enabled = !m.enabled;
      world.SetEnabled(id, m.enabled);
    } else if (what < 0.75f) {
      // Layers above 31 are reached here; BruteRay wraps them with & 31, so layer 35 answers to
      // mask bit 3.
      m.layer = Int(0, 40);
      world.SetLayer(id, m.layer);
    } else if (what < 0.85f) {
      m.trigger = !m.trigger;
      world.SetTrigger(id, m.trigger);
    } else if (what < 0.93f) {
      m.alive = false;
      world.Remove(id);
    } else {
      // Add may reallocate models_, so the reference m must not be used after this call.
      Add(world, Chance(0.5f));
    }
  }

  RayHit BruteRay(Vector3 origin, Vector3 direction, float length, uint32_t mask) const {
    // RandomRay's directions vary in length, so they are normalised here to make t a distance in
    // world units.
    const PreparedRay ray(origin, direction / glm::length(direction));
    RayHit best;
    best.distance = length;
    for (int id = 0; id < static_cast<int>(models_.size()); ++id) {
      const Model& m = models_[id];
      if (!m.alive || !m.enabled || !((mask >> (m.layer & 31)) & 1u)) continue;
      float t;
      Vector3 n;
      if (!RayEntersBox(ray, m.bounds, length, t, n)) continue;
      // The first candidate is taken without comparing: a face exactly at the length has t equal
      // to the starting best.distance and would fail the strict test.
      if (best.collider >= 0 && !(t < best.distance)) continue;  // ascending ids: the first of a tie stays
      best.collider = id, best.distance = t, best.normal = n;
    }
    // A miss returns a default hit, because best already carries the length as its distance and
    // the test compares distance, normal and point for misses too.
    if (best.collider < 0) return {};
    best.point = ray.origin + ray.direction * best.distance;
    return best;
  }

  // Pairs come out with a < b, sorted by a and then b. The test compares whole vectors, so the
  // world has to return the same order.
  std::vector<std::pair<int, int>> BrutePairs() const {
    std::vector<std::pair<int, int>> out;
    for (int a = 0; a < static_cast<int>(models_.size()); ++a)
      for (int b = a + 1; b < static_cast<int>(models_.size()); ++b) {
        const Model &p = models_[a], &q = models_[b];
        if (!p.alive || !q.alive || !p.enabled || !q.enabled) continue;
        if ((p.trigger || q.trigger) && !(p.isStatic && q.isStatic) && p.bounds.Overlaps(q.bounds))
          out.push_back({a, b});
      }
    return out;
  }

  // A ray of the kinds the game casts: short axis probes, some from tile corners, long ones, depth rays,
  // and diagonals through tile corners.
  void RandomRay(Vector3& origin, Vector3& direction, float& length, uint32_t& mask) {
    origin = {Uniform(-90, 90), Uniform(-60, 60), Chance(0.8f) ? 0.f : Uniform(-4, 4)};
    if (Chance(0.2f)) origin = {2.f * Int(-40, 40), 2.f * Int(-25, 25), 0.f};
    const float kind = Uniform(0, 1);
    if (kind < 0.5f) {
      const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
      direction = axes[Int(0, 3)] * Uniform(0.5f, 3);
    } else if (kind < 0.6f) {
      direction = {Chance(0.5f) ? 1.f : -1.f, Chance(0.5f) ? 1.f : -1.f, 0.f};  // through lattice corners
    } else if (kind < 0.9f) {
      direction = {Uniform(-1, 1), Uniform(-1, 1), Chance(0.8f) ? 0.f : Uniform(-1, 1)};
    } else {
      direction = {0, 0, Chance(0.5f) ? 1.f : -1.f};
    }
    if (glm::length(direction) < 1e-3f) direction = {1, 0, 0};
    const float l = Uniform(0, 1);
    length = l < 0.6f ? Uniform(0.f, 2.5f)
                      : (l < 0.95f ? Uniform(2.5f, 120) : std::numeric_limits<float>::infinity());
    const uint32_t masks[] = {kDefaultRaycastMask, ~0u, 1u << 3, (1u << 0) | (1u << 2) | (1u << 4)};
    mask = masks[Int(0, 3)];
  }

 private:
  // One generator feeds boxes, changes and rays, so an extra draw anywhere shifts what follows for
  // that seed.
  std::mt19937 rng_;
  std::vector<Model> models_;
};

TEST(PhysicsRandomCrossCheck, MatchesAScanOfEveryBoxThroughChanges) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    RandomLevel level(seed);
    PhysicsWorld world;
    for (int i = 0; i < 700; ++i) level.Add(world, true);
    for (int i = 0; i < 80; ++i) level.Add(world, false);
    int hits = 0;
    for (int round = 0; round < 12; ++round) {
      for (int i = 0; i < 400; ++i) {
        Vector3 origin, direction;
        float length;
        uint32_t mask;
        level.RandomRay(origin, direction, length, mask);
        const RayHit got = world.RayCast(origin, direction, length, mask);
        const RayHit want = level.BruteRay(origin, direction, length, mask);
        ASSERT_EQ(got.collider, want.collider)
            << "seed " << seed << " round " << round << " ray " << i << " from " << origin.x << ","
            << origin.y << "," << origin.z << " along " << direction.x << "," << direction.y << ","
            << direction.z << " length " << length;
        // Exact equality, not a tolerance: the world has to arrive at the same floats as the scan.
        EXPECT_EQ(got.distance, want.distance);
        EXPECT_EQ(got.normal, want.normal);
        EXPECT_EQ(got.point, want.point);
        hits += got.collider >= 0;
        if (i % 50 == 0) level.Mutate(world);  // changes between queries too, so packing happens at odd times
      }
      std::vector<std::pair<int, int>> pairs;
      world.FindTriggerOverlaps(pairs);
      ASSERT_EQ(pairs, level.BrutePairs()) << "seed " << seed << " round " << round;
      for (int i = 0; i < 40; ++i) level.Mutate(world);
    }
    EXPECT_GT(hits, 12 * 400 / 4);  // the rays really meet boxes
  }
}

}  // namespace
}  // namespace vel
