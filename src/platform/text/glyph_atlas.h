#pragma once
// Rasterised glyphs packed into pages of coverage. The renderer uploads a page again whenever its
// version changes; this layer never touches textures itself.
#include <cstdint>
#include <vector>

namespace vel {

// One atlas page: width × height pixels, a byte each (the glyphs' coverage), rows top to bottom.
// Glyphs are drawn white with the coverage as alpha (straight, not premultiplied), so a quad's vertex
// colour tints them; a page holds the coverage alone, a quarter of its RGBA.
struct GlyphPage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
  uint64_t version = 0;  // grows by one with every change of the pixels
};

// A rectangle inside a page, in pixels (x right, y down from the top-left of the page).
struct AtlasSlot {
  int page = -1;  // -1: nothing was stored (empty glyph or no room)
  int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  // Copies an 8-bit coverage bitmap (pitch bytes per row) into a free place, adding a page when the
  // current ones are full. Leaves a 1-pixel transparent border around each glyph.
  AtlasSlot Add(const uint8_t* coverage, int width, int height, int pitch);

  const std::vector<GlyphPage>& Pages() const { return pages_; }
  // Sum of all page versions: one number to compare for "anything changed since last upload".
  uint64_t Version() const;
  // Drops every page. Glyph caches notice through Generation() and rasterise again; quads built
  // before point at pages that are gone and must be built again.
  void Clear();
  // Grows by one with every Clear.
  uint64_t Generation() const { return generation_; }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct PageShelves {
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  std::vector<GlyphPage> pages_;
  std::vector<PageShelves> shelves_;
  uint64_t generation_ = 0;
};

}  // namespace vel
