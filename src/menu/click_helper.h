#pragma once
// On the HUD's heart and score panels: a click opens the menu as a pause menu.
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class ClickHelper : public MCtrl {
 public:
  static void Fields(FieldTable<ClickHelper>&) {}

  void OnClick() override;
};

}  // namespace vel
