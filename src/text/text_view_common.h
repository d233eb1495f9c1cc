#pragma once
// Small helpers both text views share.
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"

namespace vel {

// Vector equality with the engine's tolerance (squared distance below 1e-10).
inline bool NearlyEqual(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < 9.99999944e-11f;
}

std::string ObjectPathOf(const GameObject* go);

// Moves a colour from its current value to `to` over `duration` seconds of game time (ease out quad),
// then runs `done` (when given). Stopping the sequence stops the fade without running `done`.
Sequence FadeColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                   std::function<void()> done);

}  // namespace vel
