#pragma once
// The headless run's report: every object's path, active flag and world position, the shared game
// state with the counters, what was played, the player and the friends, and whatever sections other
// modules add.
#include <functional>
#include <string>

#include "platform/core/json_writer.h"

namespace vel {

class World;

namespace Dump {
// A module adds a section under `key`, filled when the dump is written.
void AddSection(const std::string& key, std::function<JsonValue(World&)> fill);
JsonValue Build(World& world);
bool Write(World& world, const std::string& path);
}  // namespace Dump

}  // namespace vel
