/*
 * Lays out a seeded grid of tile rooms as boxes, then scatters short random rays over the area
 * they cover. The layout must come first, since ray origins are drawn from its extent. Each
 * builder seeds its own generator, so neither disturbs the other's sequence.
 */
#include "level_layout.h"

#include <algorithm>
#include <cmath>

namespace vel::bench {

// Keeps the top 24 bits of a draw, which a float holds exactly, and scales by 2^-24 to a fraction
// below 1.
float Uniform(std::mt19937& rng, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(rng() >> 8) * (1.f / 16777216.f);
}

namespace {
int Tiles(std::mt19937& rng, int lo, int hi) {
  return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1));
}
}  // namespace

LevelLayout MakeLevel(int boxCount, uint32_t seed) {
  std::mt19937 rng(seed);
  constexpr float kTile = 2.f;
  constexpr int kRoomW = 16, kRoomH = 12;  // tiles; about five boxes a room
  // 500 boxes need 100 rooms; ceil(sqrt(200)) gives 15 columns, hence 7 rows.
  const int rooms = (boxCount + 4) / 5;
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(rooms * 2.0))));  // wider than tall
  LevelLayout level;
  auto add = [&](int tx, int ty, int tw, int th) {
    // Cuts the last room short once the count is reached.
    if (static_cast<int>(level.boxes.size()) < boxCount)
      level.boxes.push_back({tx * kTile, ty * kTile, tw * kTile, th * kTile});
  };
  for (int room = 0; static_cast<int>(level.boxes.size()) < boxCount; ++room) {
    const int rx = (room % columns) * kRoomW, ry = (room / columns) * kRoomH;
    // Ground: one or two rows with a gap.
    const int gap = Tiles(rng, 3, 10);
    add(rx, ry, gap, 1);
    // The hole is two tiles wide; with gap at 3 to 10, this piece spans 11 down to 4 tiles.
    add(rx + gap + 2, ry, kRoomW - gap - 2, Tiles(rng, 1, 2));
    // Two platforms at different heights.
    add(rx + Tiles(rng, 0, 4), ry + Tiles(rng, 3, 5), Tiles(rng, 2, 6), 1);
    add(rx + Tiles(rng, 7, 11), ry + Tiles(rng, 6, 9), Tiles(rng, 2, 5), 1);
    // A wall.
    add(rx + kRoomW - 1, ry + 1, 1, Tiles(rng, 2, 6));
  }
  // Starts inverted so the first box sets all four edges; needs at least one box.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Rect& r : level.boxes) {
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
  }
  level.extent = {x0, y0, x1 - x0, y1 - y0};
  return level;
}

std::vector<Probe> MakeProbes(const LevelLayout& level, int count, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Probe> probes(count);
  for (Probe& p : probes) {
    p.origin = {Uniform(rng, level.extent.x, level.extent.xMax()),
                Uniform(rng, level.extent.y, level.extent.yMax())};
    const float angle = Uniform(rng, 0.f, 6.2831853f);
    p.direction = {std::cos(angle), std::sin(angle)};
    p.length = Uniform(rng, 1.f, 2.f);
  }
  return probes;
}

}  // namespace vel::bench
