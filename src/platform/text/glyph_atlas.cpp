/*
 * Packs glyph bitmaps into square pages by rows, called shelves, that fill from left to right and
 * stack downwards. Add takes the first fitting shelf, else opens one below the others, else starts
 * a new page. pages_ and shelves_ run in parallel and must grow and empty together.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cstddef>

namespace vel {

AtlasSlot GlyphAtlas::Add(const uint8_t* coverage, int width, int height, int pitch) {
  AtlasSlot slot;
  if (width <= 0 || height <= 0 || !coverage) return slot;
  const int w = width + 2, h = height + 2;  // transparent border against bleeding when filtered
  if (w > kPageSize || h > kPageSize) return slot;

  int pageIndex = -1, shelfIndex = -1;
  // A glyph 20 high with its border fits shelves from 20 to 32 high.
  for (int p = 0; p < static_cast<int>(pages_.size()) && pageIndex < 0; ++p) {
    auto& shelves = shelves_[p].shelves;
    for (int s = 0; s < static_cast<int>(shelves.size()); ++s) {
      // A shelf takes glyphs up to its height and not much smaller, so rows stay dense.
      if (shelves[s].height >= h && shelves[s].height <= h + h / 2 + 2 && shelves[s].x + w <= kPageSize) {
        pageIndex = p;
        shelfIndex = s;
        break;
      }
    }
    if (pageIndex < 0 && shelves_[p].nextY + h <= kPageSize) {
      shelves.push_back({shelves_[p].nextY, h, 0});
      shelves_[p].nextY += h;
      pageIndex = p;
      shelfIndex = static_cast<int>(shelves.size()) - 1;
    }
  }
  if (pageIndex < 0) {
    GlyphPage page;
    page.width = page.height = kPageSize;
    // Zeroed once; Add writes only the glyph itself, which leaves the border transparent.
    page.coverage.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
    pages_.push_back(std::move(page));
    shelves_.push_back({});
    pageIndex = static_cast<int>(pages_.size()) - 1;
    shelves_.back().shelves.push_back({0, h, 0});
    shelves_.back().nextY = h;
    shelfIndex = 0;
  }

  Shelf& shelf = shelves_[pageIndex].shelves[shelfIndex];
  GlyphPage& page = pages_[pageIndex];
  slot.page = pageIndex;
  // Skips the border: the first glyph on a page, 10 wide, lands at x 1 and moves the shelf to 12,
  // so the next starts at 13.
  slot.x = shelf.x + 1;
  slot.y = shelf.y + 1;
  slot.width = width;
  slot.height = height;
  shelf.x += w;
  for (int row = 0; row < height; ++row) {
    // Source rows may be padded, so the step is pitch while only width bytes are copied.
    const uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
    std::copy(src, src + width,
              page.coverage.data() + static_cast<size_t>(slot.y + row) * kPageSize + slot.x);
  }
  ++page.version;
  return slot;
}

uint64_t GlyphAtlas::Version() const {
  uint64_t v = pages_.size();
  for (auto& p : pages_) v += p.version;
  return v;
}

void GlyphAtlas::Clear() {
  pages_.clear();
  shelves_.clear();
  ++generation_;
}

}  // namespace vel
