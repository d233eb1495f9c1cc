#pragma once
// Solid tiles merged into few boxes: greedy rectangles, each grown along its row as far as it goes,
// then down while the rows below match.
#include <cstdint>
#include <vector>

namespace vel {

struct TileRect {
  int x = 0, y = 0, width = 0, height = 0;  // tiles; y down from the top row
  bool operator==(const TileRect&) const = default;
};

// `solid` is width × height, rows from the top.
std::vector<TileRect> MergeTiles(const std::vector<uint8_t>& solid, int width, int height);

}  // namespace vel
