#pragma once
// The collision world behind box colliders: axis-aligned 3D boxes on 32 layers, nearest-hit ray casts
// and trigger overlaps. It knows nothing of scene objects; a collider component owns one id here and
// carries a user pointer back to itself.
//
// Rules the character controllers rely on:
// - A box is hit only where the ray's segment [0, maxDistance] enters it. A ray whose origin lies inside
//   a box does not hit that box; one starting on a face and pointing inwards hits it at distance 0.
//   The hit normal is the entry face's outward normal (at an edge or corner, the first of x, y, z).
// - The nearest hit wins; at equal distance the lowest id. Triggers are hit like solid boxes; disabled
//   colliders never are. A layer is tested as bit (layer & 31) of the mask.
// - The direction need not be unit length; a zero or non-finite direction, a non-finite origin or a
//   negative length gives the empty hit. An infinite length is allowed.
// - Results never depend on the order of insertion or on the internal layout: same calls, same answers.
//
// Layout: colliders are sorted into square cells over x and y (depth is tested exactly but not gridded:
// the game lives near one depth plane, and rays along depth, like pointer rays, then visit one cell).
// A box goes to the finest of several grids of growing cell size in which it covers only a few cells, so
// tiny and huge boxes both stay cheap. Rays walk the cells they cross, nearest first, and stop once no
// farther cell can hold a nearer hit. Static colliders sit in a packed copy that is rebuilt after the
// static set settles; moving ones in a grid updated in place by SetBounds.
//
// Not thread-safe: queries may reorganise the packed copy (from the main thread only, like everything).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/physics/cell_grid.h"

namespace vel {

// Every layer but layer 2, the layer that rays ignore.
constexpr uint32_t kDefaultRaycastMask = ~(1u << 2);

// One ray-cast result. The empty hit: collider -1, user null, point and normal (0,0,0), distance 0.
struct RayHit {
  int collider = -1;
  void* user = nullptr;
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;
  explicit operator bool() const { return collider >= 0; }
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Adds an enabled collider and returns its id (the id removed last is reused first). Static colliders
  // are expected to stay put (tiles); moving one works, it just leaves the packed copy until it rests.
  // Bounds with NaN are reported once and keep the collider out of every query until it gets good
  // bounds; swapped corners (a mirrored object) are silently put in order.
  int Add(const Aabb& bounds, int layer, bool isTrigger, bool isStatic, void* user);
  void Remove(int id);

  void SetBounds(int id, const Aabb& bounds);
  void SetEnabled(int id, bool enabled);
  void SetLayer(int id, int layer);
  void SetTrigger(int id, bool trigger);
  void SetUser(int id, void* user);

  // Any call with an id that is not in the world logs a warning and does nothing; readers then give an
  // empty box, layer 0, false, null. Contains() asks without a warning.
  bool Contains(int id) const;
  Aabb Bounds(int id) const;
  int Layer(int id) const;
  bool IsEnabled(int id) const;
  bool IsTrigger(int id) const;
  bool IsStatic(int id) const;
  void* User(int id) const;
  int Count() const { return liveCount_; }

  RayHit RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                 uint32_t layerMask = kDefaultRaycastMask) const;

  // Every pair (a, b), a < b, of enabled colliders whose closed boxes overlap (touching counts), where at
  // least one is a trigger and at least one is not static (two static colliders never meet, as tiles
  // never move). Sorted, no duplicates. The cost follows the moving colliders and their neighbours.
  void FindTriggerOverlaps(std::vector<std::pair<int, int>>& out) const;

  Vector3 gravity{0.f, -9.81f, 0.f};

 private:
  struct Collider {
    Aabb bounds;
    void* user = nullptr;
    int layer = 0;
    bool trigger = false;
    bool isStatic = false;
    bool enabled = true;
    bool alive = false;
    bool valid = true;  // bounds without NaN; invalid ones sit in no grid
    // In the packed grid (else in the loose one, if anywhere). Beside the bounds, so that checking a
    // packed entry reads one record; queries may repack, hence mutable.
    mutable bool packed = false;
  };
  // Where a collider sits in the broad phase.
  struct Placement {
    CellRange cells;
    int movingSlot = -1;  // index in movingIds
  };
  // Queries may repack the statics, so all of this may change under a const call.
  struct BroadPhase {
    LooseGrid loose;  // moving colliders, static ones not packed yet, oversize boxes
    PackedGrid packed;
    std::vector<Placement> place;
    std::vector<int> movingIds;  // every live collider that is not static
    int unpackedStatics = 0;
    int stalePacked = 0;  // entries of packed colliders since moved or removed
    int packedLive = 0;
    int queriesSinceChange = 0;
  };

  bool Check(int id, const char* what) const;
  bool Accepts(const Collider& c, uint32_t layerMask) const {
    return c.enabled && ((layerMask >> (static_cast<uint32_t>(c.layer) & 31u)) & 1u);
  }
  void Place(int id);
  void Unplace(int id);
  void StaticsChanged() { broad_.queriesSinceChange = 0; }
  void MaybeRepack() const;
  void Repack() const;

  std::vector<Collider> colliders_;
  std::vector<int> freeIds_;
  int liveCount_ = 0;
  mutable BroadPhase broad_;
};

}  // namespace vel
