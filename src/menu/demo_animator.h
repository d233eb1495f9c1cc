#pragma once
// Walks one character copy of the title screen's parade to the left edge and back, ten legs in all,
// turning it round at the end of each leg, and then removes it.
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class DemoAnimator : public MCtrl {
 public:
  static constexpr int kLegs = 10;

  static void Fields(FieldTable<DemoAnimator>&) {}

  void Play();
};

}  // namespace vel
