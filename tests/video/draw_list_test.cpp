/*
 * Feeds quads to a draw list and inspects the vertices and batches it builds. Begin fixes the view
 * and the pixel size; masks, depth and the masked flag are state that applies to quads added
 * afterwards, so they are set first. Cutting by masks happens as quads are added, which lets the
 * tests measure the result without a renderer.
 */
#include "platform/video/draw_list.h"

#include <gtest/gtest.h>

#include "platform/video/texture.h"

namespace vel {
namespace {

// Corners run bottom left, top left, top right, bottom right in world space with y up, while v is
// 0 at the top edge.
void Quad(DrawList& l, Texture* t, Rect r, Color32 c = {255, 255, 255, 255}) {
  Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  l.AddQuad(t, corners, uv, c);
}

// Area in pixels covered by the emitted quads (they are axis-aligned rectangles here).
float Area(const DrawList& l) {
  float a = 0;
  // Each quad has four vertices, and the first and third are opposite corners, enough for an
  // upright rectangle's area.
  for (size_t i = 0; i + 3 < l.Vertices().size(); i += 4)
    a += std::abs((l.Vertices()[i + 2].x - l.Vertices()[i].x) * (l.Vertices()[i + 2].y - l.Vertices()[i].y));
  return a;
}

TEST(DrawListTest, WorldToPixelsHasItsOriginAtTheTopLeft) {
  DrawList l;
  // Here 100 pixels make a unit and y is turned over: (2, -1) lands at x = (2 + 2) * 100 = 400, y
  // = (1 + 1) * 100 = 200.
  l.Begin({-2, -1, 4, 2}, 400, 200);
  EXPECT_EQ(l.ToPixels({-2, 1}), Vector2(0, 0));
  EXPECT_EQ(l.ToPixels({2, -1}), Vector2(400, 200));
  EXPECT_EQ(l.ToPixels({0, 0}), Vector2(200, 100));
}

TEST(DrawListTest, NeighbouringQuadsOfOneTextureShareABatch) {
  DrawList l;
  l.Begin({0, 0, 10, 10}, 100, 100);
  Texture* a = TextureCache::Magenta();
  Texture* b = nullptr;
  Quad(l, a, {0, 0, 1, 1});
  Quad(l, a, {1, 0, 1, 1});
  Quad(l, b, {2, 0, 1, 1});
  Quad(l, a, {3, 0, 1, 1});
  Quad(l, a, {4, 0, 1, 1}, {0, 0, 0, 0});  // invisible: dropped
  // The batches are a a, b, a. The last visible quad may not join the first batch, since that
  // would change the drawing order.
  ASSERT_EQ(l.Batches().size(), 3u);
  // Two quads of two triangles each: 2 * 6 indices.
  EXPECT_EQ(l.Batches()[0].indexCount, 12);
  EXPECT_EQ(l.QuadCount(), 4);
}

TEST(DrawListTest, MasksHideOnlyWhatLiesBehindThemInsideTheirRectangle) {
  struct Case {
    const char* what;
    Rect mask;
    // Smaller z is nearer: a mask at -1 hides a quad at depth 0, one at 1 does not.
    float maskZ;
    // The whole quad is 400. A mask over x from 1 to 6 leaves 10 × 20 = 200, and the 10 × 10 hole
    // in the middle leaves 400 - 100 = 300.
    float area;  // pixels left of a 20 × 20 px quad (view 10 px a unit)
    // When false, the quad ignores the masks even where they lie in front of it.
    bool masked = true;
  };
  const Case cases[] = {
      {"mask in front covers the right half", {1, -5, 5, 10}, -1, 200},
      {"mask behind the quad hides nothing", {1, -5, 5, 10}, 1, 400},
      {"mask in front covers all", {-1, -1, 4, 4}, -1, 0},
      {"mask in front in the middle leaves a frame", {0.5f, 0.5f, 1, 1}, -1, 300},
      {"mask elsewhere", {5, 5, 1, 1}, -1, 400},
      {"a backdrop under a mask in front of all", {-1, -1, 4, 4}, -1, 400, false},
      {"a backdrop under a mask over its right half", {1, -5, 5, 10}, -1, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList l;
    l.Begin({0, 0, 10, 10}, 100, 100);
    l.SetMasks({{c.mask, c.maskZ}});
    l.SetDepth(0);
    l.SetMasked(c.masked);
    Quad(l, nullptr, {0, 0, 2, 2});
    EXPECT_NEAR(Area(l), c.area, 1e-3);
  }
}

TEST(DrawListTest, ACutQuadKeepsItsTextureWhereItWas) {
  DrawList l;
  l.Begin({0, 0, 4, 4}, 4, 4);
  // The mask starts at x = 1, halfway across the quad, so u must be cut in the same proportion as
  // the position or the picture would be squeezed.
  l.SetMasks({{{1, -1, 4, 6}, -1}});
  Quad(l, nullptr, {0, 0, 2, 2});
  ASSERT_EQ(l.QuadCount(), 1);
  // The left half is left: u runs 0 .. 0.5.
  float uMax = 0;
  for (auto& v : l.Vertices()) uMax = std::max(uMax, v.u);
  EXPECT_FLOAT_EQ(uMax, 0.5f);
}

}  // namespace
}  // namespace vel
