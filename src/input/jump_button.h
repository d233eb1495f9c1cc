#pragma once
// A stand-alone jump button that reacts only to presses on its own collider: pressed, it lights up and
// sets its jump flag; released, it fades back and clears it.
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class Renderer;

class JumpButton : public MCtrl {
 public:
  Ref<Transform> jumpButton;  // the visual, child "JumpButton"
  Ref<Renderer> jumpMat;

  static inline bool isJump = false;

  static void Fields(FieldTable<JumpButton>& t) { t.Add("jumpButton", &JumpButton::jumpButton); }

  void OnFirstFrame() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
};

}  // namespace vel
