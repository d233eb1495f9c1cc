#pragma once
// The next thing a child should go to, read from the level's own data: its locked friends and the keys
// they wait for. With a key in the slot that a locked friend waits for, that friend; else the nearest
// key some locked friend still waits for; with every lock open, the way out (the exit, or the way on
// once the level has ended).
#include <vector>

#include "platform/base/math.h"

namespace vel {

class CharacterSettings;
class GameObject;
class World;

struct HintGoal {
  GameObject* target = nullptr;
  enum class Kind { None, Key, Lock, WayOut } kind = Kind::None;
};

// `wayOut` is what to show once every lock is open (null: nothing).
HintGoal FindHintGoal(const std::vector<CharacterSettings*>& friends, const CharacterSettings* player,
                      Vector3 playerAt, GameObject* wayOut);

}  // namespace vel
