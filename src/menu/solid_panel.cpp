/*
 * Draws a rectangle by stretching one white pixel over the object's world bounds and tinting it
 * with the panel's colour.
 */
#include "menu/solid_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/transform.h"
#include "platform/video/draw_list.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

}  // namespace

// Resize through here: writing size directly would skip BoundsChanged.
void SolidPanel::SetSize(Vector2 s) {
  size = s;
  BoundsChanged();
}

Rect SolidPanel::WorldBounds() {
  // Two opposite corners are transformed and then sorted, so a mirrored object still gets a
  // positive width and height.
  const Vector3 a = transform()->TransformPoint({-size.x / 2, -size.y / 2, 0});
  const Vector3 b = transform()->TransformPoint({size.x / 2, size.y / 2, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void SolidPanel::Draw(DrawList& list) {
  Texture* white = TextureCache::FromPixels(kWhite, 0, 1, 1, kWhite, 1);
  const Rect r = WorldBounds();
  const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  list.AddQuad(white, corners, uv, ToColor32(color));
}

}  // namespace vel
