#pragma once
// Types shared by the two text generators.
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace vel {

// Nine points of a box; same values as the game's AnchorPoint.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
// Same values as the game's HorizontalWrap / VerticalWrap.
enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

// 0 left, 0.5 centre, 1 right of the anchor's column; 1 top, 0.5 middle, 0 bottom of its row.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - (static_cast<int>(a) / 3) * 0.5f; }

// One textured quad of a glyph, in layout units with y up. Corners in the order bottom-left,
// top-left, top-right, bottom-right; uv in 0..1 of the atlas page (v = 0 at the page's top row).
struct GlyphQuad {
  Vector2 corners[4];
  Vector2 uv[4];
  int page = 0;  // index into GlyphAtlas::Pages()
  Color32 color;
};

// Draw effects expressed as extra quads drawn under the text (append before the text's own quads).
// Shadow: one copy moved by offset (layout units, y up), in the effect colour (its alpha multiplies
// each glyph's alpha).
std::vector<GlyphQuad> ShadowQuads(const std::vector<GlyphQuad>& quads, Vector2 offset, Color32 color);
// Outline: four copies moved by (±d.x, ±d.y), in the effect colour.
std::vector<GlyphQuad> OutlineQuads(const std::vector<GlyphQuad>& quads, Vector2 distance, Color32 color);

}  // namespace vel
