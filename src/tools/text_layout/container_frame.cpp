/*
 * Draws four strips, one picture pixel thick, around the outside of the container, in world units
 * and without the object's transform. Bounds and drawing derive the same thickness from
 * pixelsPerUnit, which must not be zero.
 */
#include "tools/text_layout/container_frame.h"

#include "platform/video/draw_list.h"
#include "platform/video/texture.h"

namespace vel {

Rect ContainerFrame::WorldBounds() {
  const float t = 1.0f / pixelsPerUnit;
  return {container.x - t, container.y - t, container.width + 2 * t, container.height + 2 * t};
}

void ContainerFrame::Draw(DrawList& list) {
  Texture* white = TextureCache::FromPixels(this, 0, 1, 1, white_, 1);
  const float t = 1.0f / pixelsPerUnit;
  const Rect& c = container;
  // The horizontal strips own the corners and the vertical ones stop short of them, so the
  // translucent colour is not laid twice.
  const Rect edges[4] = {{c.x - t, c.y - t, c.width + 2 * t, t},
                         {c.x - t, c.yMax(), c.width + 2 * t, t},
                         {c.x - t, c.y, t, c.height},
                         {c.xMax(), c.y, t, c.height}};
  const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (const Rect& e : edges) {
    const Vector2 corners[4] = {{e.x, e.y}, {e.x, e.yMax()}, {e.xMax(), e.yMax()}, {e.xMax(), e.y}};
    list.AddQuad(white, corners, uv, ToColor32(color));
  }
}

}  // namespace vel
