#pragma once
// On the HUD's heart and score panels: a click opens the menu as a pause menu. The panel's touch area
// is kept at least a small finger's size (the menu's least touch side) and inside the screen.
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class ClickHelper : public MCtrl {
 public:
  static void Fields(FieldTable<ClickHelper>&) {}

  void OnClick() override;
  void OnFrame() override;

 private:
  void FitTouchArea();
  bool haveAuthored_ = false;
  Vector3 authoredCenter_{0.0f}, authoredSize_{0.0f};
};

}  // namespace vel
