/*
 * Turns a probe's anchor, offset and direction into a physics ray. The IsColliding() and
 * GetCollision() overloads all end in Cast() and differ only in mask, length and whether the hit
 * or just its presence is returned. Nothing is cached between calls, so each cast follows the
 * anchor's current position and rotation.
 */
#include "body/raycast_collider.h"

namespace vel {

Vector3 RaycastCollider::Origin() const {
  Transform* t = transform.Get();
  if (!t) return {0, 0, 0};
  return t->Position() + Rotate(t->LocalRotation(), offset);
}

Vector3 RaycastCollider::WorldDirection() const {
  Transform* t = transform.Get();
  if (!t) return {0, 0, 0};
  return Rotate(t->LocalRotation(), GetVectorForDirection());
}

// Origin() and WorldDirection() with one look at the anchor: every probe is cast several times a frame.
RaycastHit RaycastCollider::Cast(uint32_t mask, float length) const {
  Transform* t = transform.Get();
  // Without an anchor no ray is cast and the result is the empty hit.
  if (!t) return {};
  const Quaternion turn = t->LocalRotation();
  const Vector3 along = GetVectorForDirection();  // finite, no negative zero: kept by the identity
  return Physics::Raycast(t->Position() + Rotate(turn, offset),
                          IsExactIdentity(turn) ? along : RotateTurned(turn, along), length, mask);
}

bool RaycastCollider::IsColliding() const { return static_cast<bool>(Cast(kDefaultRaycastMask, distance)); }
bool RaycastCollider::IsColliding(uint32_t mask) const { return static_cast<bool>(Cast(mask, distance)); }
bool RaycastCollider::IsColliding(uint32_t mask, float skinSize) const {
  return static_cast<bool>(Cast(mask, distance + skinSize));
}

RaycastHit RaycastCollider::GetCollision() const { return Cast(kDefaultRaycastMask, distance); }
RaycastHit RaycastCollider::GetCollision(uint32_t mask) const { return Cast(mask, distance); }
RaycastHit RaycastCollider::GetCollision(uint32_t mask, float extraDistance) const {
  return Cast(mask, distance + extraDistance);
}

// Returns false and leaves `out` untouched without an anchor. A direction outside the four gives a
// white line of zero length.
bool RaycastCollider::DrawRayCast(DebugLine& out) const {
  if (!transform) return false;
  static const Color kColors[] = {
      {1, 0, 1, 1}, {0, 1, 0, 1}, {1, 0.92156863f, 0.015686275f, 1}, {1, 0, 0, 1}};
  int d = static_cast<int>(direction);
  out.color = (d >= 0 && d < 4) ? kColors[d] : Color{1, 1, 1, 1};
  out.from = Origin();
  out.to = out.from + WorldDirection() * distance;
  return true;
}

}  // namespace vel
