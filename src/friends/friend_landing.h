#pragma once
// Where a friend stands: ground holds it up only under its middle (past an edge it falls), and a
// thrown friend comes to rest with the bottom of its box on the ground's top, not sunk into it.
#include "platform/base/math.h"

namespace vel {

// `ground` holds up a friend whose box is `own`: the ground lies under the box's middle and its top is
// below the box's top (a ceiling above or a wall beside holds nothing up).
bool GroundHoldsUp(const Aabb& ground, const Aabb& own);

// How far to lift a friend whose box `own` has sunk into the top of `ground` so that it rests on it;
// 0 when it has not sunk, or sank deeper than its own height (then it is beside the ground, not on it).
float LiftOntoGround(const Aabb& ground, const Aabb& own);

}  // namespace vel
