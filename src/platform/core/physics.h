#pragma once
// Ray casts against the box colliders of the current world.
#include <cstdint>

#include "platform/base/math.h"
#include "platform/physics/physics_world.h"

namespace vel {

class BoxCollider;
class World;

// The nearest hit: collider, point, normal and distance; the empty hit (collider null, normal zero,
// distance 0) when nothing is hit.
struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics {
RaycastHit Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                   uint32_t layerMask = kDefaultRaycastMask);
RaycastHit Raycast(World& world, Vector3 origin, Vector3 direction, float maxDistance,
                   uint32_t layerMask = kDefaultRaycastMask);
Vector3 Gravity();
// One bit for a layer number, as masks are built: 1 << (layer & 31).
constexpr uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
}  // namespace Physics

}  // namespace vel
