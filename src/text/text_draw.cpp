/*
 * Carries text geometry from an object's own space through its Transform, to measure it in pixels,
 * draw it or box it in the world. The three functions keep no state between calls. Only the
 * drawing one reads the shared glyph atlas, whose pages become textures.
 */
#include "text/text_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/text/font.h"
#include "platform/video/texture.h"

namespace vel {

float PixelsPerLocalUnit(const DrawList& list, const Transform& t) {
  const Vector3 o = t.TransformPoint({0, 0, 0});
  const Vector3 up = t.TransformPoint({0, 1, 0});
  const Vector2 d = list.ToPixels({up.x, up.y}) - list.ToPixels({o.x, o.y});
  // The full length, not d.y alone, so a text turned on its side still gets its true scale.
  return std::sqrt(d.x * d.x + d.y * d.y);
}

void DrawGlyphQuads(DrawList& list, const Transform& t, const std::vector<GlyphQuad>& quads) {
  const GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
  const auto& pages = atlas.Pages();
  const Vector3 o = t.TransformPoint({0, 0, 0});
  const Vector3 ax = t.TransformPoint({1, 0, 0}) - o;
  const Vector3 ay = t.TransformPoint({0, 1, 0}) - o;
  // One slot per atlas page, filled by the first quad that uses the page.
  std::vector<Texture*> textures(pages.size(), nullptr);
  for (const GlyphQuad& q : quads) {
    if (q.page < 0 || static_cast<size_t>(q.page) >= pages.size()) continue;
    Texture*& tex = textures[static_cast<size_t>(q.page)];
    if (tex == nullptr) {
      const GlyphPage& p = pages[static_cast<size_t>(q.page)];
      tex = TextureCache::FromCoverage(&atlas, q.page, p.width, p.height, p.coverage.data(), p.version);
    }
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = o + ax * q.corners[i].x + ay * q.corners[i].y;
    list.AddQuad(tex, corners, q.uv, q.color);
  }
}

Rect WorldBoxOf(const Transform& t, Rect local) {
  // A turned rectangle can have its extremes at any corner, so all four are tested: a 2 by 1 box
  // at the origin, turned a quarter counterclockwise, gives {-1, 0, 1, 2}.
  const Vector2 pts[4] = {
      {local.x, local.y}, {local.x, local.yMax()}, {local.xMax(), local.y}, {local.xMax(), local.yMax()}};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector2& p : pts) {
    const Vector3 w = t.TransformPoint({p.x, p.y, 0});
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace vel
