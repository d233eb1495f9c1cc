#pragma once
// A box collider: a local box (centre, size) on its object's transform and layer, seen by ray casts
// and trigger contacts as the world-space box that holds it.
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

class BoxCollider : public Component {
 public:
  Vector3 center{0.0f};
  Vector3 size{1.0f};
  bool isTrigger = false;
  // Level geometry that never moves (tiles); kept in the packed static grid.
  bool isStatic = false;

  static void Fields(FieldTable<BoxCollider>& t) {
    t.Add("center", &BoxCollider::center);
    t.Add("size", &BoxCollider::size);
    t.Add("isTrigger", &BoxCollider::isTrigger);
    t.Add("isStatic", &BoxCollider::isStatic);
  }

  // World-space box (a rotated box gives the box around it).
  Aabb Bounds() const;
  int ColliderId() const { return colliderId_; }
  // Call after changing center, size or isTrigger from code.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;
  bool ListensToTransform() const override { return true; }
  bool ListensToContacts() const override { return false; }
  bool TakesFrameMoments() const override { return false; }

  // Internal: the world keeps the physics record in step.
  void SyncToPhysics();
  void RemoveFromPhysics();
  bool dirty = false;

 private:
  int colliderId_ = -1;
  int registeredLayer_ = -1;
  bool registeredTrigger_ = false;
};

}  // namespace vel
