#include "friends/friend_landing.h"

namespace vel {

// Left a hair inside the ground, so that the contact that holds the friend up goes on.
constexpr float kRestDepth = 0.001f;

bool GroundHoldsUp(const Aabb& ground, const Aabb& own) {
  const float middle = (own.min.x + own.max.x) * 0.5f;
  return ground.min.x <= middle && middle <= ground.max.x && ground.max.y < own.max.y;
}

float LiftOntoGround(const Aabb& ground, const Aabb& own) {
  const float sunk = ground.max.y - own.min.y;
  if (sunk <= kRestDepth || sunk >= own.max.y - own.min.y) return 0;
  return sunk - kRestDepth;
}

}  // namespace vel
