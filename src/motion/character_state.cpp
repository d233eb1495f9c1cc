/*
 * Looks up a state's name by its number, so the name table must keep the enum's order.
 */
#include "motion/character_state.h"

namespace vel {

const char* CharacterStateName(CharacterState s) {
  int i = static_cast<int>(s);
  return i >= 0 && i <= 8 ? EnumNames<CharacterState>::kNames[i] : "?";
}

}  // namespace vel
