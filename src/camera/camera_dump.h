#pragma once
// The camera's part of the headless dump: the level's bounds, the tracked position, the layout and
// the sky star's state; null without a follow camera.
#include "platform/core/json_writer.h"

namespace vel {

JsonValue CameraDump();

}  // namespace vel
