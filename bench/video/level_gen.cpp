/*
 * Builds a Tiled map as text, column by column from left to right, in three tile grids that become
 * three CSV layers. The random generator is drawn from once every 8 columns and its raw output is
 * used, so a seed gives the same map everywhere, and with equal height and seed a longer map
 * begins with the same columns as a shorter one.
 */
#include "level_gen.h"

#include <algorithm>
#include <random>
#include <vector>

namespace vel::bench {

std::string MakeLevelTmx(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<int> ground(static_cast<size_t>(w) * h, 0), planks(ground.size(), 0), water(ground.size(), 0);
  // 30 rows start the surface at row 26, 200 rows at row 133.
  int top = h > 60 ? h * 2 / 3 : h - 4;  // row of the ground's surface
  for (int x = 0; x < w; ++x) {
    if (x % 8 == 0)
      top = std::clamp(top + static_cast<int>(rng() % (h > 60 ? 9 : 3)) - (h > 60 ? 4 : 1), h / 2, h - 2);
    // The last 4 of every 37 columns are a pit: water replaces the ground from the surface down.
    bool pit = x % 37 >= 33;
    for (int y = top; y < h; ++y) {
      size_t i = static_cast<size_t>(y) * w + x;
      if (pit)
        water[i] = y == top ? 20 : 24;
      else
        ground[i] = y == top ? 2 : 10;
    }
    // Planks 4 tiles long, every 19 columns, four rows above the surface of each column.
    if (x % 19 < 4 && top - 4 > 0) planks[static_cast<size_t>(top - 4) * w + x] = 14;
  }
  auto csv = [&](const std::vector<int>& g) {
    std::string s;
    s.reserve(g.size() * 3);
    for (size_t i = 0; i < g.size(); ++i) {
      s += std::to_string(g[i]);
      // Each number but the last is followed by a comma, also at a row's end: a 2 × 2 grid reads
      // "1,2,", then "3,4".
      if (i + 1 < g.size()) s += ',';
      if ((i + 1) % w == 0) s += '\n';
    }
    return s;
  };
  auto layer = [&](int id, const char* name, int physics, const std::vector<int>& g) {
    return " <layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) +
           "\">\n  <properties>\n   <property name=\"physicsLayer\" type=\"int\" value=\"" +
           std::to_string(physics) + "\"/>\n  </properties>\n  <data encoding=\"csv\">\n" + csv(g) +
           "</data>\n </layer>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" tiledversion=\"1.8.2\" "
         "orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\"" +
         std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n <tileset firstgid=\"1\" "
         "source=\"tiles.tsx\"/>\n" +
         layer(1, "ground", 8, ground) + layer(2, "water", 4, water) + layer(3, "planks", 9, planks) +
         "</map>\n";
}

}  // namespace vel::bench
