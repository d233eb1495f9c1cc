/*
 * Casts rays through a world's physics and turns the raw hit into one that names its collider;
 * without a current world the short overload answers an empty hit and Gravity a default.
 */
#include "platform/core/physics.h"

#include "platform/core/box_collider.h"
#include "platform/core/world.h"

namespace vel::Physics {

RaycastHit Raycast(World& world, Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
  world.SyncColliders(layerMask);
  RayHit raw = world.Physics().RayCast(origin, direction, maxDistance, layerMask);
  if (!raw) return {};
  // The cast checks nothing, so user has to point to a BoxCollider for whatever this ray can hit.
  return {static_cast<BoxCollider*>(raw.user), raw.point, raw.normal, raw.distance};
}

RaycastHit Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
  World* w = World::Current();
  return w ? Raycast(*w, origin, direction, maxDistance, layerMask) : RaycastHit{};
}

Vector3 Gravity() {
  World* w = World::Current();
  return w ? w->Physics().gravity : Vector3(0, -9.81f, 0);
}

}  // namespace vel::Physics
