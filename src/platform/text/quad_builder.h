#pragma once
// Turns a placed glyph into a textured quad, rasterising it at the on-screen pixel size. Internal.
#include <vector>

#include "platform/text/text_shaper.h"
#include "platform/text/text_types.h"

namespace vel {

// penX, baseline in layout units; pixelsPerUnit: screen pixels per layout unit.
void AppendGlyphQuad(const ShapedGlyphRef& glyph, float penX, float baseline, float size, Color32 color,
                     float pixelsPerUnit, std::vector<GlyphQuad>& quads);

}  // namespace vel
