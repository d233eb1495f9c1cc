#pragma once
// What a placed level is checked for. A level without its ground (a damaged layer drops it whole) or
// a game without its player cannot be played: one error, and the game ends with exit status 1. A
// playable level gets a fall guard: a player below the level's lowest edge loses as in water, with
// the counters' game over, instead of falling for ever.
#include <string>

#include "platform/core/component.h"

namespace vel {

class GameObject;
class World;

namespace LevelGuard {
// Called by the level loader once the level is handed to the camera; `level` may be null when no
// level could be built. False when nothing can be played (the game is then ending).
bool OnLevelPlaced(World& world, GameObject* level, const std::string& from);
}  // namespace LevelGuard

// Sits on the level object; ends the game once when the player falls below the level.
class FallGuard : public Component {
 public:
  float bottom = 0;  // the level's lowest edge, world units

  void OnFrame() override;

 private:
  bool fallen_ = false;
};

}  // namespace vel
