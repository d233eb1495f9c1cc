#pragma once
// A bubble over the player's head must not hide the friend who speaks (the owl flies at head height).
// Where it would hide that friend (more than a fifth of its picture) it moves up just above the friend, or,
// with no room above in the view, aside to the other side of the friend; with no room there either it stays
// where it was.
#include "platform/base/math.h"

namespace vel {

// `at` is the bubble's bottom centre, `size` its size, `speaker` the speaking friend's picture and
// `view` the camera's view, all in world units; `gap` is the room left between bubble and friend.
// Returns the bubble's new bottom centre.
Vector2 ClearOfSpeaker(Vector2 at, Vector2 size, const Rect& speaker, const Rect& view, float gap);

}  // namespace vel
