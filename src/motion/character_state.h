#pragma once
// The player's state, as the animation drivers see it.
#include <cstdint>

#include "platform/core/field_table.h"

namespace vel {

enum class CharacterState : int32_t {
  IDLE = 0,
  WALKING = 1,
  RUNNING = 2,
  JUMPING = 3,
  FALLING = 4,
  SLIDING = 5,
  HOLDING = 6,
  CLIMBING = 7,
  WALL_JUMPING = 8,
};

template <>
struct EnumNames<CharacterState> {
  static constexpr const char* const kNames[] = {"IDLE",    "WALKING", "RUNNING",  "JUMPING",      "FALLING",
                                                 "SLIDING", "HOLDING", "CLIMBING", "WALL_JUMPING", nullptr};
};

const char* CharacterStateName(CharacterState s);  // "?" outside the nine

}  // namespace vel
