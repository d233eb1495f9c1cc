/*
 * Checks the step that turns upright textured quads into whole-pixel rectangle copies, which the
 * tests take in order: AsRectCopy classifies a quad and fills the copy, CutToTarget trims it in
 * place, and SplitOversized breaks up what still reaches far beyond the target. Quads that are
 * turned, upside down or wrap the picture stay geometry, and those that cover no pixel are empty.
 */
#include "platform/video/rect_copy.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

// A quad in the draw list's corner order from its pixel edges and uv edges (u at x0 and x1, v at the
// top and the bottom row).
struct Quad {
  float x0, x1, top, bottom;
  float u0, u1, vTop, vBottom;
};

// Corner order is bottom left, top left, top right, bottom right. Pixel y grows downwards, so top
// is the smaller number for a quad that isn't flipped.
void Corners(const Quad& q, DrawVertex c[4]) {
  const Color32 white{255, 255, 255, 255};
  c[0] = {q.x0, q.bottom, white, q.u0, q.vBottom};
  c[1] = {q.x0, q.top, white, q.u0, q.vTop};
  c[2] = {q.x1, q.top, white, q.u1, q.vTop};
  c[3] = {q.x1, q.bottom, white, q.u1, q.vBottom};
}

struct Case {
  const char* what;
  Quad quad;
  // A picture turned over only vertically stays geometry. Turning both the rows and the edges
  // cancels out and gives a plain copy.
  QuadShape shape;
  PixelRect source, target;  // for copies
  // For a mirrored copy source.x counts from the picture's right edge: texels 0 to 16 of 64 give
  // 64 - 16 = 48.
  bool mirrored = false;
};

// A 64 × 32 picture drawn on a 100 × 50 target.
TEST(RectCopyTest, UprightQuadsBecomeCopiesOnWholePixels) {
  // Edges are rounded one by one and sizes follow from them: 10.4 and 42.6 become 10 and 43, so
  // the width is 33, and 4.5 rounds up to 5. Texel edges round likewise: u 0.1 * 64 = 6.4 gives 6.
  // When both round to the same edge, as 7.04 and 7.168 do, one texel is kept; a target of width
  // zero, as from 10.1 and 10.3, is empty instead.
  const Case cases[] = {
      {"plain", {10, 26, 5, 21, 0, 0.25f, 0, 0.5f}, QuadShape::Copy, {0, 0, 16, 16}, {10, 5, 16, 16}},
      {"scaled, edges rounded",
       {10.4f, 42.6f, 4.5f, 36.5f, 0.25f, 0.5f, 0.5f, 1},
       QuadShape::Copy,
       {16, 16, 16, 16},
       {10, 5, 33, 32}},
      {"drawn right to left: mirrored",
       {26, 10, 5, 21, 0, 0.25f, 0, 0.5f},
       QuadShape::Copy,
       {48, 0, 16, 16},
       {10, 5, 16, 16},
       true},
      {"mirrored in uv",
       {10, 26, 5, 21, 0.25f, 0, 0, 0.5f},
       QuadShape::Copy,
       {48, 0, 16, 16},
       {10, 5, 16, 16},
       true},
      {"drawn bottom to top with its rows turned too",
       {10, 26, 21, 5, 0, 0.25f, 0.5f, 0},
       QuadShape::Copy,
       {0, 0, 16, 16},
       {10, 5, 16, 16}},
      {"cut at the left edge, whole texels",
       {-10, 22, 0, 32, 0, 0.25f, 0, 0.5f},
       QuadShape::Copy,
       {5, 0, 11, 16},
       {0, 0, 22, 32}},
      {"cut at the right and bottom",
       {90, 122, 40, 72, 0, 0.25f, 0, 0.5f},
       QuadShape::Copy,
       {0, 0, 5, 5},
       {90, 40, 10, 10}},
      {"upside down", {10, 26, 5, 21, 0, 0.25f, 0.5f, 0}, QuadShape::Geometry, {}, {}},
      {"between texels: the nearest texel edges",
       {10, 26, 5, 21, 0.1f, 0.25f, 0, 0.51f},
       QuadShape::Copy,
       {6, 0, 10, 16},
       {10, 5, 16, 16}},
      {"thinner than a texel: the texel under its middle",
       {10, 26, 5, 21, 0.11f, 0.112f, 0, 0.5f},
       QuadShape::Copy,
       {7, 0, 1, 16},
       {10, 5, 16, 16}},
      {"beyond the picture (wrapping)", {10, 26, 5, 21, 0, 2, 0, 0.5f}, QuadShape::Geometry, {}, {}},
      {"narrower than half a pixel", {10.1f, 10.3f, 5, 21, 0, 0.25f, 0, 0.5f}, QuadShape::Empty, {}, {}},
      {"off the target", {120, 136, 5, 21, 0, 0.25f, 0, 0.5f}, QuadShape::Empty, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawVertex corners[4];
    Corners(c.quad, corners);
    RectCopy copy;
    ASSERT_EQ(AsRectCopy(corners, 64, 32, 100, 50, copy), c.shape);
    // The other shapes have no rectangles to compare.
    if (c.shape != QuadShape::Copy) continue;
    // The cut removes whole texels, so the scale stays the same. With 16 texels over 32 pixels
    // from x = -10, ten pixels are lost on the left, which is 5 texels: source x 5 and width 11,
    // target 0 to 22.
    ASSERT_TRUE(CutToTarget(copy, 100, 50));
    EXPECT_EQ(copy.source, c.source);
    EXPECT_EQ(copy.target, c.target);
    EXPECT_EQ(copy.mirrored, c.mirrored);
  }
}

TEST(RectCopyTest, ATurnedQuadStaysGeometry) {
  const Color32 white{255, 255, 255, 255};
  // The first two corners differ in x (10 and 12), so the left edge is not upright and no
  // rectangle fits.
  const DrawVertex turned[4] = {
      {10, 20, white, 0, 1}, {12, 5, white, 0, 0}, {27, 7, white, 1, 0}, {25, 22, white, 1, 1}};
  RectCopy copy;
  EXPECT_EQ(AsRectCopy(turned, 64, 32, 100, 50, copy), QuadShape::Geometry);
}

TEST(RectCopyTest, NeighboursAtAnyOffsetShareTheirEdge) {
  // The step is a power of two, so the offsets are exact and the loop runs 16 times.
  for (float offset = 0; offset < 1; offset += 0.0625f) {
    SCOPED_TRACE(offset);
    const float x0 = 10 + offset, x1 = x0 + 13.3f, x2 = x1 + 13.3f;
    DrawVertex a[4], b[4];
    Corners({x0, x1, 5, 21, 0, 0.25f, 0, 0.5f}, a);
    Corners({x1, x2, 5, 21, 0.25f, 0.5f, 0, 0.5f}, b);
    RectCopy ca, cb;
    ASSERT_EQ(AsRectCopy(a, 64, 32, 100, 50, ca), QuadShape::Copy);
    ASSERT_EQ(AsRectCopy(b, 64, 32, 100, 50, cb), QuadShape::Copy);
    // Both quads round the same x1, so they meet. At offset 0.25 the edges 10.25 and 23.55 become
    // 10 and 24; rounding the width 13.3 to 13 by itself would leave column 23 empty.
    EXPECT_EQ(ca.target.x + ca.target.w, cb.target.x);
  }
}

// A background stretched from a few texels across a view: the copy that reaches far beyond the
// target is split so that no piece does, the pieces cover the view once, and a texel that lies
// inside keeps its place.
TEST(RectCopyTest, OversizedCopiesSplitIntoPiecesInsideTheTarget) {
  struct SplitCase {
    const char* what;
    RectCopy copy;
    int width, height;
    int pieces;
    PixelRect middle;  // the piece of the second source column, where there is one inside
  };
  // Splits fall on texel edges. In the second case the two rows meet near y = -4755 + 10891 / 2,
  // about 690, which gives two pieces. In the third a texel is 5000 pixels wide, so the edges at
  // 2000 and 7000 give three pieces, the middle one 5000 wide.
  const SplitCase cases[] = {
      {"within the limit: one piece as it was", {{0, 0, 16, 16}, {-20, -10, 4000, 90}}, 321, 1001, 1, {}},
      {"two texels stretched over a hundred thousand pixels",
       {{7, 2004, 1, 2}, {-78122, -4755, 123003, 10891}},
       321,
       1001,
       2,
       {}},
      {"three texels on a wide target",
       {{0, 0, 3, 1}, {-3000, 0, 15000, 40}},
       8000,
       60,
       3,
       {2000, 0, 5000, 40}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectCopy cut = c.copy;
    // As only whole texels are cut away, the target may still begin before 0 or end past the edge
    // by part of a texel, and that part can be thousands of pixels.
    ASSERT_TRUE(CutToTarget(cut, c.width, c.height));
    RectCopy parts[9];
    const int n = SplitOversized(cut, c.width, c.height, parts);
    ASSERT_EQ(n, c.pieces);
    // A copy within the limit must come back unchanged, even if it overhangs the target, so the
    // inside check below doesn't apply to it.
    if (n == 1) {
      EXPECT_EQ(parts[0].target, cut.target);
      EXPECT_EQ(parts[0].source, cut.source);
      continue;
    }
    int64_t area = 0;
    for (int i = 0; i < n; ++i) {
      const PixelRect& t = parts[i].target;
      EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.x + t.w <= c.width && t.y + t.h <= c.height);
      area += int64_t(t.w) * t.h;
      // One texel on from the cut's first column is the middle piece, whose edges must not shift
      // when its neighbours are trimmed.
      if (parts[i].source.x == cut.source.x + 1 && c.middle.w > 0) {
        EXPECT_EQ(t, c.middle);
      }
    }
    const int x0 = std::max(cut.target.x, 0), x1 = std::min(cut.target.x + cut.target.w, c.width);
    const int y0 = std::max(cut.target.y, 0), y1 = std::min(cut.target.y + cut.target.h, c.height);
    // With the pieces all inside, their areas must add up to the visible part: a gap lowers the
    // sum and an overlap raises it. For the third case that is 8000 * 40 = 320000.
    EXPECT_EQ(area, int64_t(x1 - x0) * (y1 - y0));
  }
}

}  // namespace
}  // namespace vel
