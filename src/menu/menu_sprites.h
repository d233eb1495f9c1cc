#pragma once
// The shown size of a sliced sprite in its object's units (its dimensions are atlas pixels).
#include "platform/base/math.h"

namespace vel {

class SlicedSprite;

namespace MenuSprites {

Vector2 Size(const SlicedSprite& sprite);
void SetSize(SlicedSprite& sprite, Vector2 size);

}  // namespace MenuSprites
}  // namespace vel
