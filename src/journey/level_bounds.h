#pragma once
// The level's extent along x in world units, from its tile map (none when the scene has no map).
#include <optional>

namespace vel {

class World;

struct LevelSpan {
  float left = 0, right = 0;
  float Clamp(float x, float margin) const;
};

std::optional<LevelSpan> LevelSpanOf(World* world);

}  // namespace vel
