#pragma once
// Hands a text's glyph quads (in the object's own units) to the drawing pass, and finds the box
// they take in the world.
#include <vector>

#include "platform/base/math.h"
#include "platform/core/transform.h"
#include "platform/text/text_types.h"
#include "platform/video/draw_list.h"

namespace vel {

// Screen pixels one unit of the object's own space takes along its y axis.
float PixelsPerLocalUnit(const DrawList& list, const Transform& t);

void DrawGlyphQuads(DrawList& list, const Transform& t, const std::vector<GlyphQuad>& quads);

// The world box around a local rectangle (x, y of its lower-left corner, then its size).
Rect WorldBoxOf(const Transform& t, Rect local);

}  // namespace vel
