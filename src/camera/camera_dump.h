#pragma once
// The camera's part of the headless dump: the level's bounds, the tracked position, the layout and
// the sky star's state; null without a follow camera.
#include <nlohmann/json.hpp>

namespace vel {

nlohmann::json CameraDump();

}  // namespace vel
