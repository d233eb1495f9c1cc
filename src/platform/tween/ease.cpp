/*
 * Maps linear progress to eased progress, settling both ends before any curve is evaluated.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace vel {

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // The halves meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
      if (t < 0.5f) return 2 * t * t;
      return 1 - 2 * (1 - t) * (1 - t);
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
  }
  return t;
}

}  // namespace vel
