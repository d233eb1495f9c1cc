#pragma once
// Levels for the benchmarks, written as Tiled would: rolling ground, one-way planks, water pits,
// over the game's tileset.
#include <string>

namespace vel::bench {

std::string MakeLevelTmx(int widthTiles, int heightTiles, unsigned seed);

}  // namespace vel::bench
