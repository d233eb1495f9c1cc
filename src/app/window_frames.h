#pragma once
// The frames of a run in a window, until the player quits or the run's length (--frames, --seconds) is
// reached. A frame's time follows the clock; with `fixedStep` (a replay or a recording) every frame is
// 1/60 s of game time, shown 60 times a second, so the same input makes the same game as headless.
#include "app/options.h"

namespace vel {

class World;

void RunWindowFrames(World& world, const AppOptions& options, bool fixedStep);

}  // namespace vel
