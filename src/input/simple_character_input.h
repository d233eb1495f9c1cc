#pragma once
// The input adapter used with the on-screen joystick: copies the joystick's axes into the input record
// every frame, sets the jump press in the frame the joystick's jump flag turns on, and turns a tap on
// a carried friend into a throw.
#include "input/raycast_character_input.h"

namespace vel {

class SimpleCharacterInput : public RaycastCharacterInput {
 public:
  static void Fields(FieldTable<SimpleCharacterInput>& t) { t.Inherit<RaycastCharacterInput>(); }

  // A small deflection walks slowly; past the threshold the value passes through unchanged.
  static float Shape(float axis, float threshold);

  void OnFrame() override;
  // After the joystick, so the record holds this frame's axes.
  FrameOrder Order() const override { return FrameOrder::InputAdapter; }

 private:
  void ThrowTappedFriend();
  bool jumpWasOn_ = false;  // the joystick's jump flag in the last unpaused frame
};

}  // namespace vel
