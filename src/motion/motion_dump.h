#pragma once
// The motion's part of the headless dump: the player (object path, world position, velocity, state)
// and every friend (path, world position, velocity, Pause, its kind and throw and ground flags).
#include <nlohmann/json.hpp>

namespace vel {

class World;

// {"player": {...} or null, "friends": [{...}, ...]}
nlohmann::json MotionDump(World& world);

}  // namespace vel
