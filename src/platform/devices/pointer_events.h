#pragma once
// Pointer moments on colliders: each frame a ray through the mouse position (which also stands for the
// first touch) from the main camera finds the nearest collider, and the components of its object get
// OnPointerOver while the pointer is over it, OnPointerDown when the button goes down on it, OnPointerUp
// on the object that got the down when the button goes up, and OnClick when that release is over the
// same collider.
#include <functional>

#include "platform/base/math.h"
#include "platform/core/object.h"

namespace vel {

class BoxCollider;
class GameObject;
class World;

class PointerEvents {
 public:
  // The ray through a screen point (pixels, origin bottom left); the main camera's by default.
  using RayFunction = std::function<bool(Vector2 screen, Vector3& origin, Vector3& direction)>;

  explicit PointerEvents(World& world, RayFunction ray = {});
  ~PointerEvents();
  PointerEvents(const PointerEvents&) = delete;
  PointerEvents& operator=(const PointerEvents&) = delete;

  // One dispatch from the current Input state (the hook calls it every frame).
  void Update();
  // The main camera's ray when there is one (false otherwise).
  static RayFunction DefaultRay();

 private:
  GameObject* HitObject();
  World& world_;
  RayFunction ray_;
  int hook_ = 0;
  Ref<GameObject> pressed_;
};

}  // namespace vel
