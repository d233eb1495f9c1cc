#pragma once
// Small helpers both text views share.
#include <string>

#include "platform/base/math.h"
#include "platform/core/game_object.h"

namespace vel {

// Vector equality with the engine's tolerance (squared distance below 1e-10).
inline bool NearlyEqual(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < 9.99999944e-11f;
}

std::string ObjectPathOf(const GameObject* go);

}  // namespace vel
