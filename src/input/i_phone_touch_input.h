#pragma once
// The simplest input adapter: fills the input record from raw touches by screen region. Left third
// walks left, right third walks right, anything above the bottom third jumps.
#include "input/raycast_character_input.h"

namespace vel {

class IPhoneTouchInput : public RaycastCharacterInput {
 public:
  static void Fields(FieldTable<IPhoneTouchInput>& t) { t.Inherit<RaycastCharacterInput>(); }
  void OnFrame() override;
  FrameOrder Order() const override { return FrameOrder::InputAdapter; }
};

}  // namespace vel
