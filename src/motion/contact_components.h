#pragma once
// Small components on the player's collider objects.
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

// The player's contact collider sits on a child of the player; this passes the child's contacts on to
// the components of its parent (the controller), as a body receives the contacts of its parts.
class ParentContactRelay : public Component {
 public:
  void OnContactBegin(BoxCollider* other) override;
  void OnContactStay(BoxCollider* other) override;
  void OnContactEnd(BoxCollider* other) override;
};

// Debugging: writes "contact with " and the other object's name at every contact begin.
class TestCollider : public Component {
 public:
  void OnContactBegin(BoxCollider* other) override;
};

// Marks a collider as the character's skin; no behaviour.
class SkinCollider : public Component {};

}  // namespace vel
