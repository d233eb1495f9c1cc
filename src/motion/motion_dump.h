#pragma once
// The motion's part of the headless dump: the player (object path, world position, velocity, state)
// and every friend (path, world position, velocity, Pause, its kind and throw and ground flags).
#include "platform/core/json_writer.h"

namespace vel {

class World;

// {"player": {...} or null, "friends": [{...}, ...]}
JsonValue MotionDump(World& world);

}  // namespace vel
