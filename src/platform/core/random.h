#pragma once
// The game's one random generator; seeded, so a replay with a seed repeats.
#include <cstdint>
#include <random>

namespace vel::Random {

void Seed(uint64_t seed);
// A float in [min, max] (both ends possible).
float Range(float min, float max);
// An int in [min, maxExclusive), or min when the range is empty.
int Range(int min, int maxExclusive);
// A float in [0, 1].
float Value();
std::mt19937_64& Engine();

}  // namespace vel::Random
