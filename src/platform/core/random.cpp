/*
 * Draws floats and ints from one shared generator, so an extra draw anywhere shifts the results of
 * the later ones.
 */
#include "platform/core/random.h"

namespace vel::Random {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine(20261222);
  return engine;
}

void Seed(uint64_t seed) { Engine().seed(seed); }

float Value() {
  // 24 random bits spread over [0, 1], both ends included.
  return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int maxExclusive) {
  // An empty range draws nothing and leaves the sequence where it was; the test also keeps span
  // from being 0. Range(3, 7) has span 4 and gives 3 to 6.
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return min + static_cast<int>(Engine()() % span);
}

}  // namespace vel::Random
