/*
 * Measures the level along x from its tile map and keeps a value inside that span.
 */
#include "journey/level_bounds.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/tiled/tile_map.h"

namespace vel {

float LevelSpan::Clamp(float x, float margin) const {
  // From 0 to 10 with margin 6 the limits would cross, which std::clamp does not allow, so the
  // middle, 5, is returned.
  if (right - left <= 2 * margin) return 0.5f * (left + right);
  return std::clamp(x, left + margin, right - margin);
}

std::optional<LevelSpan> LevelSpanOf(World* world) {
  TileMap* map = world ? world->FindObjectOfType<TileMap>() : nullptr;
  if (!map || map->Width() <= 0) return std::nullopt;
  const float x = map->Position().x;
  return LevelSpan{x, x + map->TileSize().x * static_cast<float>(map->Width())};
}

}  // namespace vel
