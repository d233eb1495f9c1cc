#pragma once
// The input record the character controller reads once per late frame. Adapters derive from it and
// rewrite it in their frame step from a device (touch regions, the on-screen joystick, the keyboard).
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

class RaycastCharacterInput : public Component {
 public:
  float x = 0;  // -1 (left) .. 1 (right)
  float y = 0;  // -1 (down) .. 1 (up): climbing and swimming
  bool jumpButtonHeld = false;
  bool jumpButtonDown = false;  // went down this frame

  static void Fields(FieldTable<RaycastCharacterInput>& t) {
    t.Add("x", &RaycastCharacterInput::x);
    t.Add("y", &RaycastCharacterInput::y);
    t.Add("jumpButtonHeld", &RaycastCharacterInput::jumpButtonHeld);
    t.Add("jumpButtonDown", &RaycastCharacterInput::jumpButtonDown);
  }
};

}  // namespace vel
