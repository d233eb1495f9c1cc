/*
 * Makes the extra quads for shadows and outlines by copying glyph quads, shifting their corners
 * and replacing their colour, while uv and page stay as they were so every copy samples the same
 * glyph.
 */
#include "platform/text/text_types.h"

namespace vel {
namespace {

GlyphQuad Moved(const GlyphQuad& q, Vector2 offset, Color32 color) {
  GlyphQuad out = q;
  for (auto& c : out.corners) c += offset;
  // Multiplied as int before the division: 128 and 128 give 16384 / 255 = 64.
  out.color = {color.r, color.g, color.b, static_cast<uint8_t>(color.a * q.color.a / 255)};
  return out;
}

}  // namespace

std::vector<GlyphQuad> ShadowQuads(const std::vector<GlyphQuad>& quads, Vector2 offset, Color32 color) {
  std::vector<GlyphQuad> out;
  out.reserve(quads.size());
  for (auto& q : quads) out.push_back(Moved(q, offset, color));
  return out;
}

std::vector<GlyphQuad> OutlineQuads(const std::vector<GlyphQuad>& quads, Vector2 distance, Color32 color) {
  static constexpr Vector2 kSigns[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  std::vector<GlyphQuad> out;
  out.reserve(quads.size() * 4);
  for (auto sign : kSigns)
    for (auto& q : quads) out.push_back(Moved(q, distance * sign, color));
  return out;
}

}  // namespace vel
