#include "platform/core/box_collider.h"

#include "platform/core/physics.h"
#include "platform/core/world.h"

namespace vel {

Aabb BoxCollider::Bounds() const {
  const Transform* t = transform();
  // Most colliders sit unturned on a root object: its own position and scale are the whole story.
  if (!t->Parent()) {
    const Quaternion turn = t->LocalRotation();
    if (turn == kIdentityRotation) {
      const Vector3 scale = t->LocalScale();
      const Vector3 c = t->LocalPosition() + Rotate(turn, scale * center);
      const Vector3 half = glm::abs(size * scale) * 0.5f;
      return {c - half, c + half};
    }
  }
  // Most colliders are never rotated: then the box is the scaled box, moved.
  if (t->Rotation() == kIdentityRotation) {
    Vector3 scale = t->LossyScale();
    Vector3 c = t->TransformPoint(center);
    Vector3 half = glm::abs(size * scale) * 0.5f;
    return {c - half, c + half};
  }
  Vector3 half = size * 0.5f;
  Aabb box{Vector3(1e30f), Vector3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    Vector3 corner =
        center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    Vector3 w = t->TransformPoint(corner);
    box.min = glm::min(box.min, w);
    box.max = glm::max(box.max, w);
  }
  return box;
}

void BoxCollider::OnEnable() { world()->RegisterCollider(this); }

void BoxCollider::OnDisable() { world()->UnregisterCollider(this); }

void BoxCollider::OnTransformChanged() {
  if (colliderId_ < 0) return;
  // Until the sync, the physics world has it on the layer it was registered with.
  world()->MarkColliderDirty(this,
                             Physics::LayerBit(registeredLayer_) | Physics::LayerBit(gameObject()->Layer()));
}

void BoxCollider::RemoveFromPhysics() {
  if (colliderId_ >= 0) world()->Physics().Remove(colliderId_);
  colliderId_ = -1;
  dirty = false;
}

void BoxCollider::Refresh() { OnTransformChanged(); }

void BoxCollider::SyncToPhysics() {
  dirty = false;
  PhysicsWorld& p = world()->Physics();
  if (colliderId_ < 0) {
    colliderId_ = p.Add(Bounds(), gameObject()->Layer(), isTrigger, isStatic, this);
    registeredLayer_ = gameObject()->Layer();
    registeredTrigger_ = isTrigger;
    return;
  }
  p.SetBounds(colliderId_, Bounds());
  if (registeredLayer_ != gameObject()->Layer()) {
    registeredLayer_ = gameObject()->Layer();
    p.SetLayer(colliderId_, registeredLayer_);
  }
  if (registeredTrigger_ != isTrigger) {
    registeredTrigger_ = isTrigger;
    p.SetTrigger(colliderId_, isTrigger);
  }
}

}  // namespace vel
