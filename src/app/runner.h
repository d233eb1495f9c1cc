#pragma once
// Runs the game: in a window until the player quits, or headless for a fixed number of frames.
#include <functional>

#include "app/options.h"

namespace vel {

class World;

// `onSceneLoaded`, when given, sees the world once its scene is built and before its first frame (the
// test tools hook their own players there; the game passes none).
int RunGame(const AppOptions& options, const std::function<void(World&)>& onSceneLoaded = {});

}  // namespace vel
