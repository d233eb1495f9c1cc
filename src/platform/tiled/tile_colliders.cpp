/*
 * Covers the solid cells of a grid with rectangles that never overlap, scanning from the top-left
 * and marking the cells each one takes.
 */
#include "platform/tiled/tile_colliders.h"

#include <cstddef>

namespace vel {

std::vector<TileRect> MergeTiles(const std::vector<uint8_t>& solid, int width, int height) {
  std::vector<TileRect> out;
  if (width <= 0 || height <= 0 || solid.size() < static_cast<std::size_t>(width) * height) return out;
  std::vector<uint8_t> used(solid.size(), 0);
  auto free = [&](int x, int y) {
    std::size_t i = static_cast<std::size_t>(y) * width + x;
    return solid[i] && !used[i];
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!free(x, y)) continue;
      int w = 1;
      while (x + w < width && free(x + w, y)) ++w;
      int h = 1;
      // Rows 110 and 111 give {0,0,2,2} first; the cell left over at column 2 of row 1 then
      // becomes {2,1,1,1}.
      for (; y + h < height; ++h) {
        bool row = true;
        for (int i = 0; i < w && row; ++i) row = free(x + i, y + h);
        if (!row) break;
      }
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) used[static_cast<std::size_t>(y + j) * width + x + i] = 1;
      out.push_back({x, y, w, h});
    }
  return out;
}

}  // namespace vel
