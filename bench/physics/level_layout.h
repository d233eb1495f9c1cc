#pragma once
// A level-like layout for the physics benchmarks: rooms of ground rows, platforms and walls on the
// 2-unit tile lattice, merged into boxes as the tile map merges neighbouring tiles.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/base/math.h"

namespace vel::bench {

struct LevelLayout {
  std::vector<Rect> boxes;  // exactly the count asked for
  Rect extent;              // everything lies inside
};

LevelLayout MakeLevel(int boxCount, uint32_t seed);

struct Probe {
  Vector2 origin;
  Vector2 direction;  // unit
  float length;       // 1 to 2 units
};

// Short rays from random points of the level, in random directions.
std::vector<Probe> MakeProbes(const LevelLayout& level, int count, uint32_t seed);

float Uniform(std::mt19937& rng, float lo, float hi);

}  // namespace vel::bench
