/*
 * Holds the colliders and answers nearest-hit ray casts and trigger overlaps through two grids.
 * Changes to bounds go through Place and Unplace, which file a box in the loose grid or take it
 * out of whichever grid holds it, and keep the counts of waiting work. Each query first lets
 * MaybeRepack move settled statics into the packed grid, then reads both grids and the oversize
 * list. A collider's packed flag and its stored cells together say where it sits, so they must
 * change along with the grids.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace vel {
namespace {

// Statics are packed once this many queries ran without a change to them, or sooner when many wait.
constexpr int kSettleQueries = 64;
// The least waiting work that forces an early repack, however few statics are packed.
constexpr int kMinRepackWork = 64;

// Meant for the bounds as handed in, before Ordered: min and max work by comparison, which can
// drop a NaN.
bool HasNaN(const Aabb& b) {
  for (int a = 0; a < 3; ++a)
    if (std::isnan(b.min[a]) || std::isnan(b.max[a])) return true;
  return false;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Corners in order: a flipped object (negative scale) hands over its box that way.
Aabb Ordered(const Aabb& b) { return {glm::min(b.min, b.max), glm::max(b.min, b.max)}; }

// May give an empty range (x1 < x0), over which the callers' loops do nothing. Clipping is
// required for the packed grid, whose bit lookup subtracts the region's corner without a range
// check.
CellRange Clip(CellRange r, const CellRange& region) {
  r.x0 = std::max(r.x0, region.x0);
  r.y0 = std::max(r.y0, region.y0);
  r.x1 = std::min(r.x1, region.x1);
  r.y1 = std::min(r.y1, region.y1);
  return r;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::Check(int id, const char* what) const {
  if (id >= 0 && id < static_cast<int>(colliders_.size()) && colliders_[id].alive) return true;
  Log::Warning("physics: " + std::string(what) + " on collider " + std::to_string(id) +
               ", which is not in the world; ignored");
  return false;
}

bool PhysicsWorld::Contains(int id) const {
  return id >= 0 && id < static_cast<int>(colliders_.size()) && colliders_[id].alive;
}

int PhysicsWorld::Add(const Aabb& bounds, int layer, bool isTrigger, bool isStatic, void* user) {
  int id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<int>(colliders_.size());
    colliders_.emplace_back();
    // Placements are indexed by collider id, so both vectors grow together.
    broad_.place.emplace_back();
  }
  Collider& c = colliders_[id];
  c = Collider{};
  c.bounds = Ordered(bounds);
  c.user = user;
  c.layer = layer;
  c.trigger = isTrigger;
  c.isStatic = isStatic;
  c.alive = true;
  c.valid = !HasNaN(bounds);
  if (!c.valid)
    Log::Warning("physics: collider " + std::to_string(id) +
                 " added with NaN bounds; it takes part in nothing");
  broad_.place[id] = Placement{};
  if (!isStatic) {
    broad_.place[id].movingSlot = static_cast<int>(broad_.movingIds.size());
    broad_.movingIds.push_back(id);
  }
  // Comes after the fields are set, because Place reads the bounds, valid and isStatic.
  Place(id);
  ++liveCount_;
  return id;
}

void PhysicsWorld::Remove(int id) {
  if (!Check(id, "Remove")) return;
  // Must run before the record is reset, since it reads packed and isStatic to find the right grid
  // and counter.
  Unplace(id);
  Placement& p = broad_.place[id];
  if (p.movingSlot >= 0) {
    // The last moving id fills the gap, so removal needs no search. When the id is itself the
    // last, it is written onto its own slot and then popped, which is why its slot is set to -1 at
    // the end.
    const int last = broad_.movingIds.back();
    broad_.movingIds[p.movingSlot] = last;
    broad_.place[last].movingSlot = p.movingSlot;
    broad_.movingIds.pop_back();
    p.movingSlot = -1;
  }
  colliders_[id] = Collider{};
  freeIds_.push_back(id);
  --liveCount_;
}

// Files a collider in the loose grid, statics included; only Repack moves them on. Invalid bounds
// leave the cells at level -1, in no grid.
void PhysicsWorld::Place(int id) {
  const Collider& c = colliders_[id];
  Placement& p = broad_.place[id];
  c.packed = false;
  p.cells = CellRange{};
  if (!c.valid) return;
  p.cells = CellsOf(c.bounds);
  broad_.loose.Insert(id, p.cells);
  // Oversize statics are not counted as waiting, because Repack leaves them in the oversize list.
  // Unplace makes the same exception, which keeps the counter from going below zero.
  if (c.isStatic && p.cells.level != kOversizeLevel) {
    ++broad_.unpackedStatics;
    StaticsChanged();
  }
}

// Undoes Place or a packing, and does nothing for a collider that sits in no grid. It must see the
// cells that were used to file the box, so it runs before Place stores new ones.
void PhysicsWorld::Unplace(int id) {
  const Collider& c = colliders_[id];
  Placement& p = broad_.place[id];
  if (c.packed) {
    // Its entries stay in the packed grid until the next repack; queries skip them.
    c.packed = false;
    ++broad_.stalePacked;
    --broad_.packedLive;
    StaticsChanged();
  } else if (p.cells.level >= 0) {
    broad_.loose.Erase(id, p.cells);
    if (c.isStatic && p.cells.level != kOversizeLevel) {
      --broad_.unpackedStatics;
      StaticsChanged();
    }
  }
  p.cells = CellRange{};
}

void PhysicsWorld::SetBounds(int id, const Aabb& bounds) {
  if (!Check(id, "SetBounds")) return;
  Collider& c = colliders_[id];
  const Aabb b = Ordered(bounds);
  const bool valid = !HasNaN(bounds);
  if (!valid && c.valid)
    Log::Warning("physics: collider " + std::to_string(id) +
                 " got NaN bounds; it takes part in nothing until moved");
  Placement& p = broad_.place[id];
  // A box at the finest level that keeps its cells there is still where CellsOf would put it.
  auto sameCells = [&] { return p.cells.level == 0 ? p.cells == CellsAtLevel(b, 0) : p.cells == CellsOf(b); };
  // A packed collider cannot take this path: the packed grid holds its own copy of the x-y
  // rectangle, which would keep the old bounds. Two oversize ranges compare equal, so an oversize
  // box that stays oversize just gets its new bounds.
  if (valid && c.valid && !c.packed && sameCells()) {
    c.bounds = b;                      // same cells: the common small move
    if (c.isStatic) StaticsChanged();  // a static that keeps moving is left out of the packing
    return;
  }
  Unplace(id);
  c.bounds = b;
  c.valid = valid;
  Place(id);
}

// Enabled, layer and trigger are read from the collider at query time, so these setters touch
// neither grid and cause no repack.
void PhysicsWorld::SetEnabled(int id, bool enabled) {
  if (Check(id, "SetEnabled")) colliders_[id].enabled = enabled;
}
void PhysicsWorld::SetLayer(int id, int layer) {
  if (Check(id, "SetLayer")) colliders_[id].layer = layer;
}
void PhysicsWorld::SetTrigger(int id, bool trigger) {
  if (Check(id, "SetTrigger")) colliders_[id].trigger = trigger;
}
void PhysicsWorld::SetUser(int id, void* user) {
  if (Check(id, "SetUser")) colliders_[id].user = user;
}

Aabb PhysicsWorld::Bounds(int id) const { return Check(id, "Bounds") ? colliders_[id].bounds : Aabb{}; }
int PhysicsWorld::Layer(int id) const { return Check(id, "Layer") ? colliders_[id].layer : 0; }
bool PhysicsWorld::IsEnabled(int id) const { return Check(id, "IsEnabled") && colliders_[id].enabled; }
bool PhysicsWorld::IsTrigger(int id) const { return Check(id, "IsTrigger") && colliders_[id].trigger; }
bool PhysicsWorld::IsStatic(int id) const { return Check(id, "IsStatic") && colliders_[id].isStatic; }
void* PhysicsWorld::User(int id) const { return Check(id, "User") ? colliders_[id].user : nullptr; }

// Work is the unpacked statics plus the stale packed entries. With 1000 packed, 250 waiting force
// a repack at once; with 100 packed it takes 64. Less work waits for the 64th query since the
// statics last changed.
void PhysicsWorld::MaybeRepack() const {
  BroadPhase& b = broad_;
  const int work = b.unpackedStatics + b.stalePacked;
  if (work == 0) return;
  if (++b.queriesSinceChange < kSettleQueries && work < std::max(kMinRepackWork, b.packedLive / 4)) return;
  Repack();
}

void PhysicsWorld::Repack() const {
  BroadPhase& b = broad_;
  std::vector<PackedGrid::Item> items;
  items.reserve(b.packedLive + b.unpackedStatics);
  for (int id = 0; id < static_cast<int>(colliders_.size()); ++id) {
    const Collider& c = colliders_[id];
    Placement& p = b.place[id];
    if (!c.alive || !c.isStatic || p.cells.level < 0 || p.cells.level == kOversizeLevel) continue;
    // Those already packed are not in the loose grid. Their stored cells are still right, since
    // any change of bounds would have unpacked them.
    if (!c.packed) b.loose.Erase(id, p.cells);
    c.packed = true;
    items.push_back({id, c.bounds, p.cells});
  }
  // Build starts from nothing, so the stale entries vanish here. Until then they are skipped even
  // if their id was reused, because only Repack sets packed.
  b.packed.Build(items);
  b.packedLive = static_cast<int>(items.size());
  b.unpackedStatics = 0;
  b.stalePacked = 0;
  b.queriesSinceChange = 0;
}

RayHit PhysicsWorld::RayCast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) const {
  // Written as a negated test so that a NaN distance is refused too.
  if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0.f)) return {};
  const float length = glm::length(direction);
  // Finite components can still overflow to an infinite length or underflow to zero.
  if (!(length > 0.f) || !std::isfinite(length)) return {};
  MaybeRepack();
  // With a unit direction, the ray parameter is the distance itself.
  const PreparedRay ray(origin, direction / length);

  // WalkRay takes this by reference as its limit, so each hit found shortens the rest of the walk
  // and the levels after it.
  float best = maxDistance;
  int bestId = -1;
  Vector3 bestNormal{0.f};
  auto consider = [&](int id, const Collider& c) {
    float t;
    Vector3 n;
    if (!RayEntersBox(ray, c.bounds, best, t, n)) return;
    // At equal distance the lower id wins, whatever the visiting order. This also drops the same
    // box when it is met again in another of its cells.
    if (t == best && bestId >= 0 && id >= bestId) return;
    if (!Accepts(c, layerMask)) return;
    best = t;
    bestId = id;
    bestNormal = n;
  };
  // Packed entries are checked in x-y before their collider is read: most of them miss.
  auto considerPacked = [&](const PackedGrid::Flat& f) {
    if (!RayMayCrossXY(ray, f.x0, f.y0, f.x1, f.y1, best)) return;
    const Collider& c = colliders_[f.id];
    if (c.packed) consider(f.id, c);  // else moved or removed since packing
  };

  const BroadPhase& b = broad_;
  for (int level = 0; level < kGridLevels; ++level) {
    if (b.packed.Occupied(level)) {
      WalkRay(ray, level, b.packed.Region(level), best,
              [&](int x, int y) { b.packed.ForEachInCell(level, x, y, considerPacked); });
    }
    if (b.loose.Occupied(level)) {
      WalkRay(ray, level, b.loose.Region(level), best, [&](int x, int y) {
        if (const std::vector<int>* ids = b.loose.Cell(level, x, y))
          for (int id : *ids) consider(id, colliders_[id]);
      });
    }
  }
  for (int id : b.loose.Oversize()) consider(id, colliders_[id]);

  if (bestId < 0) return {};
  RayHit hit;
  hit.collider = bestId;
  hit.user = colliders_[bestId].user;
  hit.distance = best;
  hit.point = ray.origin + ray.direction * best;
  hit.normal = bestNormal;
  return hit;
}

// Each enabled moving collider searches the cells around it. Statics do not search, so a pair of
// two statics is never reported.
void PhysicsWorld::FindTriggerOverlaps(std::vector<std::pair<int, int>>& out) const {
  out.clear();
  MaybeRepack();
  const BroadPhase& b = broad_;
  for (int self : b.movingIds) {
    const Collider& d = colliders_[self];
    if (!d.enabled || !d.valid) continue;
    auto consider = [&](int other) {
      const Collider& c = colliders_[other];
      if (other == self || !c.bounds.Overlaps(d.bounds)) return;
      if (!c.enabled || !(d.trigger || c.trigger)) return;
      // With movers 3 and 7, the search from 7 skips 3, and the search from 3 adds (3, 7).
      if (!c.isStatic && other < self) return;  // that pair is found from the other side
      out.emplace_back(std::min(self, other), std::max(self, other));
    };
    auto considerPacked = [&](const PackedGrid::Flat& f) {
      // Strict comparisons let touching rectangles through to the exact test, which also covers
      // depth.
      if (f.x0 > d.bounds.max.x || f.x1 < d.bounds.min.x || f.y0 > d.bounds.max.y || f.y1 < d.bounds.min.y)
        return;
      if (colliders_[f.id].packed) consider(f.id);
    };
    for (int level = 0; level < kGridLevels; ++level) {
      if (b.packed.Occupied(level)) {
        // A box whose lower face lies at x = 16 also looks in level 0 cell 1, where a tile
        // spanning 8 to 16 is filed.
        const CellRange r = Clip(CellsTouching(d.bounds, level), b.packed.Region(level));
        for (int y = r.y0; y <= r.y1; ++y)
          for (int x = r.x0; x <= r.x1; ++x) b.packed.ForEachInCell(level, x, y, considerPacked);
      }
      if (b.loose.Occupied(level)) {
        const CellRange r = Clip(CellsTouching(d.bounds, level), b.loose.Region(level));
        for (int y = r.y0; y <= r.y1; ++y)
          for (int x = r.x0; x <= r.x1; ++x)
            if (const std::vector<int>* ids = b.loose.Cell(level, x, y))
              for (int id : *ids) consider(id);
      }
    }
    for (int id : b.loose.Oversize()) consider(id);
  }
  // Boxes that share several cells add their pair once per cell. Sorting brings the copies
  // together for unique and gives the promised order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace vel
