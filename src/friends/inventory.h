#pragma once
// The player's one inventory slot: the friend carried in it, or none.
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class FriendsCharacterController;

class Inventory : public MCtrl {
 public:
  // Set together with the player's `CharacterSettings::key` when a friend is taken, cleared with it
  // when the friend is thrown.
  static inline Ref<FriendsCharacterController> currentObjScrt;

  static void Fields(FieldTable<Inventory>&) {}
};

}  // namespace vel
