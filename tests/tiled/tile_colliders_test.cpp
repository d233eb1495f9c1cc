/*
 * Checks that MergeTiles turns a grid of solid tiles into rectangles that cover the solid tiles
 * once and leave the empty ones free. Hand-drawn grids also fix the number of boxes, while random
 * grids check the cover alone and a loose upper limit. Both go through ExpectExactCover, which
 * counts how often each tile is covered. Grids are flat arrays, row after row, so tile (x, y) is
 * at y * w + x.
 */
#include "platform/tiled/tile_colliders.h"

#include <gtest/gtest.h>

#include <random>

namespace vel {
namespace {

std::vector<uint8_t> Parse(const std::vector<std::string>& rows) {
  std::vector<uint8_t> out;
  for (auto& r : rows)
    for (char c : r) out.push_back(c == '#');
  return out;
}

// Every solid tile lies in exactly one box and no box covers an empty tile.
void ExpectExactCover(const std::vector<uint8_t>& solid, int w, int h, const std::vector<TileRect>& boxes) {
  std::vector<int> count(solid.size(), 0);
  for (auto& b : boxes)
    for (int y = b.y; y < b.y + b.height; ++y)
      for (int x = b.x; x < b.x + b.width; ++x) {
        // Must come before the count is raised, or a box reaching outside the grid would write
        // past the array. A failure leaves this helper but not the test that called it.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h);
        ++count[y * w + x];
      }
  for (size_t i = 0; i < solid.size(); ++i) EXPECT_EQ(count[i], solid[i] ? 1 : 0) << "tile " << i;
}

TEST(TileCollidersTest, MergesNeighboursIntoFewBoxes) {
  struct Case {
    std::vector<std::string> rows;
    size_t boxes;
  };
  // In the last grid a 3 by 1 box on a 4 by 2 one would do, as would a 3 by 3 box beside a 1 by 2
  // one; both make two.
  const Case cases[] = {
      {{"....", "...."}, 0},         {{"####", "####", "####"}, 1},  // one block
      {{"#..#", "#..#", "####"}, 3},                                 // a U: two posts and the floor
      {{"##..", "##..", "..##"}, 2}, {{"#.#.", ".#.#"}, 4},          // nothing touches
      {{"###.", "####", "####"}, 2},
  };
  for (const Case& c : cases) {
    int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    std::vector<uint8_t> solid = Parse(c.rows);
    solid.resize(static_cast<size_t>(w) * h);
    auto boxes = MergeTiles(solid, w, h);
    EXPECT_EQ(boxes.size(), c.boxes) << c.rows[0];
    ExpectExactCover(solid, w, h, boxes);
  }
}

TEST(TileCollidersTest, RandomLevelsAreCoveredExactly) {
  // A fixed seed gives the same levels on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    // Adding 1 keeps both sides above zero: w is 1 to 60 and h is 1 to 30.
    int w = 1 + rng() % 60, h = 1 + rng() % 30;
    std::vector<uint8_t> solid(static_cast<size_t>(w) * h);
    for (auto& s : solid) s = rng() % 3 != 0;
    auto boxes = MergeTiles(solid, w, h);
    ExpectExactCover(solid, w, h, boxes);
    size_t tiles = 0;
    for (auto s : solid) tiles += s;
    // One box per solid tile is the worst a merge can do; the cells are 0 or 1, so their sum is
    // the number of solid tiles.
    EXPECT_LE(boxes.size(), tiles);
  }
}

}  // namespace
}  // namespace vel
