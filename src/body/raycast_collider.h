#pragma once
// One ray probe fixed to a character's body: an anchor, an offset from it, a length and a direction.
// Controllers cast their probes every frame and push the character out by the overlap.
#include <cstdint>

#include "platform/core/field_table.h"
#include "platform/core/physics.h"
#include "platform/core/transform.h"

namespace vel {

enum class RC_Direction : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

template <>
struct EnumNames<RC_Direction> {
  static constexpr const char* const kNames[] = {"UP", "DOWN", "LEFT", "RIGHT", nullptr};
};

class RaycastCollider {
 public:
  Ref<Transform> transform;  // the anchor; a controller fills a null one with its own transform
  Vector3 offset{0.0f};
  float distance = 1;
  RC_Direction direction = RC_Direction::UP;

  static void Fields(FieldTable<RaycastCollider>& t) {
    t.Add("transform", &RaycastCollider::transform);
    t.Add("offset", &RaycastCollider::offset);
    t.Add("distance", &RaycastCollider::distance);
    t.Add("direction", &RaycastCollider::direction);
  }

  bool IsColliding() const;
  bool IsColliding(uint32_t layerMask) const;
  bool IsColliding(uint32_t layerMask, float skinSize) const;
  RaycastHit GetCollision() const;
  RaycastHit GetCollision(uint32_t layerMask) const;
  RaycastHit GetCollision(uint32_t layerMask, float extraDistance) const;
  // The unit vector of `direction`; zero for a value outside the four.
  // (Read from a table: a vector put together from three constants reaches the ray cast through a
  // stalled reload.)
  Vector3 GetVectorForDirection() const {
    static constexpr float kUnit[5][3] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    const auto d = static_cast<uint32_t>(direction);
    const float* v = kUnit[d < 4 ? d : 4];
    return {v[0], v[1], v[2]};
  }

  // The ray: from the anchor's position plus its local rotation applied to the offset, along its local
  // rotation applied to the direction. Without an anchor, origin and direction are zero.
  Vector3 Origin() const;
  Vector3 WorldDirection() const;

  // Overlap along the probe's axis from a hit: normal x (distance - hit distance); 0 for the empty hit.
  Vector3 Push(const RaycastHit& hit) const { return hit.normal * (distance - hit.distance); }

  // The probe as a coloured line (up magenta, down green, left yellow, right red), for debug drawing.
  struct DebugLine {
    Vector3 from{0.0f}, to{0.0f};
    Color color{};
  };
  bool DrawRayCast(DebugLine& out) const;

 private:
  RaycastHit Cast(uint32_t mask, float length) const;
};

}  // namespace vel
