#include "platform/text/quad_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/text/font_face.h"

namespace vel {

void AppendGlyphQuad(const ShapedGlyphRef& g, float penX, float baseline, float size, Color32 color,
                     float pixelsPerUnit, std::vector<GlyphQuad>& quads) {
  if (!g.face || !(pixelsPerUnit > 0) || !(size > 0) || !std::isfinite(size * pixelsPerUnit)) return;
  GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
  // Rasters beyond this size would not fit an atlas page; such glyphs are drawn magnified.
  constexpr float kMaxPixelSize = 400;
  int pixelSize = static_cast<int>(std::lround(std::clamp(size * pixelsPerUnit, 1.0f, kMaxPixelSize)));
  const FontFace::RasterGlyph r = g.face->Raster(g.glyph, pixelSize, g.embolden, g.oblique, atlas);
  if (r.slot.page < 0) return;
  const GlyphPage& page = atlas.Pages()[static_cast<size_t>(r.slot.page)];
  // Bitmap metrics are whole pixels at that size; the pen is snapped to whole screen pixels so the
  // glyph is drawn 1:1, not resampled.
  const float unitsPerPixel = size / static_cast<float>(pixelSize);  // of the raster
  float x = std::round((penX + g.xOffset) * pixelsPerUnit) / pixelsPerUnit;
  float base = std::round((baseline + g.yOffset) * pixelsPerUnit) / pixelsPerUnit;
  float x0 = x + r.left * unitsPerPixel, y1 = base + r.top * unitsPerPixel;
  float x1 = x0 + r.slot.width * unitsPerPixel, y0 = y1 - r.slot.height * unitsPerPixel;
  float u0 = static_cast<float>(r.slot.x) / page.width,
        u1 = static_cast<float>(r.slot.x + r.slot.width) / page.width;
  float v0 = static_cast<float>(r.slot.y) / page.height,
        v1 = static_cast<float>(r.slot.y + r.slot.height) / page.height;
  GlyphQuad q;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x0, y1};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x1, y0};
  q.uv[0] = {u0, v1};
  q.uv[1] = {u0, v0};
  q.uv[2] = {u1, v0};
  q.uv[3] = {u1, v1};
  q.page = r.slot.page;
  q.color = color;
  quads.push_back(q);
}

}  // namespace vel
