#pragma once
// Runs the game: in a window until the player quits, or headless for a fixed number of frames.
#include "app/options.h"

namespace vel {

int RunGame(const AppOptions& options);

}  // namespace vel
