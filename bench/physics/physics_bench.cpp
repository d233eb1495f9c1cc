// Ray casts on level-like layouts, ours beside Box2D's b2World::RayCast on the same boxes and rays,
// and the trigger-overlap step with many moving boxes.
#include <benchmark/benchmark.h>

#include <memory>

#include "level_layout.h"
#include "platform/physics/physics_world.h"

#ifdef VELMIRA_WITH_BOX2D
#include <box2d/box2d.h>
#endif

namespace vel::bench {
namespace {

// Must stay a power of two: the loops wrap their index with & (kProbeCount - 1), so ray 16384 is
// ray 0 again.
constexpr int kProbeCount = 1 << 14;
// Both ray-cast benchmarks build from these seeds, so they time the same rays against the same
// boxes.
constexpr uint32_t kLevelSeed = 7, kProbeSeed = 11;

// Gives the flat rectangle a depth of 1 centred on z = 0, the plane in which the rays are cast.
Aabb ToBox(const Rect& r) { return {{r.x, r.y, -0.5f}, {r.xMax(), r.yMax(), 0.5f}}; }

void BM_RayCast_Velmira(benchmark::State& state) {
  const LevelLayout level = MakeLevel(static_cast<int>(state.range(0)), kLevelSeed);
  const std::vector<Probe> probes = MakeProbes(level, kProbeCount, kProbeSeed);
  PhysicsWorld world;
  for (const Rect& r : level.boxes) world.Add(ToBox(r), 0, false, true, nullptr);
  size_t i = 0, hits = 0, rays = 0;
  for (auto _ : state) {
    const Probe& p = probes[i++ & (kProbeCount - 1)];
    const RayHit hit = world.RayCast({p.origin, 0.f}, {p.direction, 0.f}, p.length);
    // A collider id of 0 or more counts as a hit; a negative one is a miss.
    hits += hit.collider >= 0;
    ++rays;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
  state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(rays ? rays : 1);
}

#ifdef VELMIRA_WITH_BOX2D
// Box2D reports fixtures in no set order and may call back several times per ray. Because each hit
// shortens the ray to its own fraction, the last one stored is the nearest. A null fixture after
// the cast means a miss.
class ClosestHit : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    fixture = f, point = p, normal = n, this->fraction = fraction;
    return fraction;  // clip the ray here: only nearer fixtures are reported after this
  }
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1;
};

void BM_RayCast_Box2D(benchmark::State& state) {
  const LevelLayout level = MakeLevel(static_cast<int>(state.range(0)), kLevelSeed);
  const std::vector<Probe> probes = MakeProbes(level, kProbeCount, kProbeSeed);
  auto world = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
  for (const Rect& r : level.boxes) {
    b2BodyDef def;  // static
    def.position.Set(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    b2PolygonShape shape;
    // SetAsBox takes half sizes around the body's position, so the body sits at the rectangle's
    // centre: x = 4 with width 6 becomes position 7 and half width 3, spanning 4 to 10 again.
    shape.SetAsBox(r.width * 0.5f, r.height * 0.5f);
    world->CreateBody(&def)->CreateFixture(&shape, 0.f);
  }
  world->Step(1.f / 50.f, 8, 3);
  size_t i = 0, hits = 0, rays = 0;
  for (auto _ : state) {
    const Probe& p = probes[i++ & (kProbeCount - 1)];
    // Made anew for each ray; a reused one would still hold the previous fixture and count a miss
    // as a hit.
    ClosestHit cb;
    const b2Vec2 from(p.origin.x, p.origin.y);
    // Box2D wants two end points where our cast takes a direction and a length. The direction is a
    // unit vector, so both casts cover the same distance.
    const b2Vec2 to(p.origin.x + p.direction.x * p.length, p.origin.y + p.direction.y * p.length);
    world->RayCast(&cb, from, to);
    hits += cb.fixture != nullptr;
    ++rays;
    benchmark::DoNotOptimize(cb.fixture);
  }
  state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
  state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(rays ? rays : 1);
}
// Same box counts as for our own ray cast below, so the results pair up row by row.
BENCHMARK(BM_RayCast_Box2D)->Arg(500)->Arg(5000)->Arg(50000);
#endif
BENCHMARK(BM_RayCast_Velmira)->Arg(500)->Arg(5000)->Arg(50000);

// One physics step: every mover slides (bouncing inside the level), then the trigger pairs are found.
// Movers are character-sized trigger boxes; args: movers, static boxes.
void BM_TriggerStep(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  const LevelLayout level = MakeLevel(static_cast<int>(state.range(1)), kLevelSeed);
  PhysicsWorld world;
  for (const Rect& r : level.boxes) world.Add(ToBox(r), 0, false, true, nullptr);
  std::mt19937 rng(kProbeSeed);
  struct Mover {
    int id;
    Vector2 position, velocity;
  };
  std::vector<Mover> list;
  const Vector2 size{1.f, 1.5f};
  for (int m = 0; m < movers; ++m) {
    Mover mv;
    // The position is the box's lower corner, so the upper limit is reduced by the size to start
    // the whole box inside the level.
    mv.position = {Uniform(rng, level.extent.x, level.extent.xMax() - size.x),
                   Uniform(rng, level.extent.y, level.extent.yMax() - size.y)};
    mv.velocity = {Uniform(rng, -6, 6), Uniform(rng, -6, 6)};
    mv.id = world.Add({{mv.position, -0.5f}, {mv.position + size, 0.5f}}, 8, true, false, nullptr);
    list.push_back(mv);
  }
  std::vector<std::pair<int, int>> pairs;
  size_t found = 0, steps = 0;
  for (auto _ : state) {
    for (Mover& mv : list) {
      // Advances by a 0.02 s step; at the top speed of 6 per axis that is 0.12 units.
      mv.position += mv.velocity * 0.02f;
      for (int a = 0; a < 2; ++a) {
        const float lo = a == 0 ? level.extent.x : level.extent.y;
        const float hi = (a == 0 ? level.extent.xMax() : level.extent.yMax()) - size[a];
        // Only the velocity turns; the position is not clamped, so a mover may stick out for one
        // step. With hi = 10, a mover at 9.95 with velocity 5 reaches 10.05, turns, and is back at
        // about 9.95 on the next step.
        if (mv.position[a] < lo || mv.position[a] > hi) mv.velocity[a] = -mv.velocity[a];
      }
      // Passes the new position on to the physics world, and must come before the overlap search,
      // which would otherwise work with the bounds of the step before.
      world.SetBounds(mv.id, {{mv.position, -0.5f}, {mv.position + size, 0.5f}});
    }
    world.FindTriggerOverlaps(pairs);
    found += pairs.size();
    ++steps;
  }
  state.counters["pairs_per_step"] = static_cast<double>(found) / static_cast<double>(steps ? steps : 1);
}
// The first two rows differ only in static boxes, the first and third only in movers, so each cost
// can be read separately.
BENCHMARK(BM_TriggerStep)
    ->Args({200, 5000})
    ->Args({200, 50000})
    ->Args({2000, 5000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel::bench

BENCHMARK_MAIN();
