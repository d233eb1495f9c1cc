/*
 * Checks that the glyph atlas packs coverage bitmaps correctly and that shadow and outline quads
 * are built as shifted copies of a glyph's quad. The first test adds one bitmap and reads its
 * bytes back from the page, then adds enough copies to open a second page, compares slots for
 * overlap and ends with sizes that get no slot. The second test needs no atlas and works on a
 * single hand-made quad.
 */
#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/text_types.h"

namespace vel {
namespace {

TEST(GlyphAtlas, PacksGlyphsIntoPagesAndCountsVersions) {
  GlyphAtlas atlas;
  std::vector<uint8_t> glyph(40 * 30, 200);
  // One odd byte in the corner shows that the bitmap's first pixel lands exactly at the slot's x
  // and y.
  glyph[0] = 7;
  AtlasSlot first = atlas.Add(glyph.data(), 40, 30, 40);
  ASSERT_EQ(first.page, 0);
  const GlyphPage& page = atlas.Pages()[0];
  EXPECT_EQ(page.width, GlyphAtlas::kPageSize);
  EXPECT_EQ(page.version, 1u);
  size_t at = static_cast<size_t>(first.y) * page.width + first.x;
  EXPECT_EQ(page.coverage[at], 7);
  EXPECT_EQ(page.coverage[at + 1], 200);
  EXPECT_EQ(page.coverage[at - 1], 0);  // the border left of the glyph stays clear

  // Fill beyond one page: a second page appears; slots never overlap on a page.
  std::vector<AtlasSlot> slots{first};
  for (int k = 0; k < 1200; ++k) slots.push_back(atlas.Add(glyph.data(), 40, 30, 40));
  ASSERT_EQ(atlas.Pages().size(), 2u);
  // Stepping by 37 compares 33 of the 1201 slots with all later ones, instead of about 720,000
  // pairs.
  for (size_t a = 0; a < slots.size(); a += 37)
    for (size_t b = a + 1; b < slots.size(); ++b) {
      const AtlasSlot &p = slots[a], &q = slots[b];
      if (p.page != q.page) continue;
      bool apart =
          p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
      ASSERT_TRUE(apart) << a << " " << b;
    }
  uint64_t v = atlas.Version();
  atlas.Add(glyph.data(), 40, 30, 40);
  EXPECT_GT(atlas.Version(), v);

  EXPECT_EQ(atlas.Add(glyph.data(), 0, 30, 40).page, -1);      // nothing to store
  EXPECT_EQ(atlas.Add(glyph.data(), 2000, 1, 2000).page, -1);  // larger than a page
}

TEST(TextEffects, ShadowAndOutlineAreMovedCopiesInTheEffectColour) {
  GlyphQuad q;
  q.corners[0] = {1, 1};
  q.corners[2] = {3, 4};
  q.color = {255, 255, 255, 128};
  auto shadow = ShadowQuads({q}, {0.5f, -0.5f}, {0, 0, 0, 255});
  ASSERT_EQ(shadow.size(), 1u);
  EXPECT_EQ(shadow[0].corners[0], Vector2(1.5f, 0.5f));
  EXPECT_EQ(shadow[0].color, (Color32{0, 0, 0, 128}));  // the glyph's own fade carries over
  auto outline = OutlineQuads({q}, {1, 1}, {10, 20, 30, 255});
  ASSERT_EQ(outline.size(), 4u);
  float sumX = 0, sumY = 0;
  for (auto& o : outline) {
    sumX += o.corners[0].x - 1;
    sumY += o.corners[0].y - 1;
    // Opposite moves cancel in the sums, so this check is what proves that the copies moved at
    // all.
    EXPECT_EQ(std::abs(o.corners[2].x - q.corners[2].x), 1.0f);
  }
  EXPECT_EQ(sumX, 0);
  EXPECT_EQ(sumY, 0);
}

}  // namespace
}  // namespace vel
