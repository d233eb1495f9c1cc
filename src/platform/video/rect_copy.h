#pragma once
// Upright quads as rectangle copies. The software renderer copies a rectangle many times faster than
// it fills two triangles, so a quad that is axis-aligned on the target and shows its picture in its
// own orientation (or mirrored left to right) is drawn as a copy of whole texels: its edges land on
// whole pixels, rounded the same way for every quad so that neighbours meet without a seam.
#include "platform/video/draw_list.h"
#include "platform/video/pixel_rect.h"

namespace vel {

struct RectCopy {
  PixelRect source;       // texels, in the mirrored picture when `mirrored`
  PixelRect target;       // target pixels
  bool mirrored = false;  // copy from the picture mirrored left to right
};

enum class QuadShape {
  Copy,      // `out` says what to copy
  Empty,     // covers no pixel of the target: nothing to draw
  Geometry,  // turned, upside down or reaching beyond the picture: draw as triangles
};

// `corners` in the draw list's order (bottom-left, top-left, top-right, bottom-right of the picture),
// in target pixels with y down. The copy may reach beyond the target.
QuadShape AsRectCopy(const DrawVertex corners[4], int textureWidth, int textureHeight, int targetWidth,
                     int targetHeight, RectCopy& out);

// Cuts a copy to the target at whole texels: what stays lands where it would have without the cut,
// and reaches less than a texel beyond the target. False when nothing is left.
bool CutToTarget(RectCopy& copy, int targetWidth, int targetHeight);

// The software renderer's scaling overflows on copies many thousand pixels across, which a
// background stretched from a few texels is when the view is small. A cut copy reaches less than a
// texel beyond the target, so on an axis longer than `kLargestCopySide` its first and last texels
// become copies of their own, cut to the target exactly (one texel looks the same at any size); the
// texels between lie inside the target. Writes the pieces to `out` and returns how many (1 to 9);
// a copy within the limit is its only piece.
inline constexpr int kLargestCopySide = 4096;
int SplitOversized(const RectCopy& copy, int targetWidth, int targetHeight, RectCopy out[9]);

}  // namespace vel
