#pragma once
// The player controller's four settings records; the level sets their values in the editor.
#include "platform/core/field_table.h"

namespace vel {

struct MovementDetails {
  float walkSpeed = 3;
  float runSpeed = 5;
  float acceleration = 75;
  float drag = 1.15f;                // divisor of the horizontal velocity each frame
  float terminalVelocityUp = -10;    // stored negative: the rising limit is -terminalVelocityUp
  float terminalVelocityDown = -10;  // falling limit (a negative velocity)
  float skinSize = 0.001f;           // moves and push-outs below this are not applied

  static void Fields(FieldTable<MovementDetails>& t) {
    t.Add("walkSpeed", &MovementDetails::walkSpeed);
    t.Add("runSpeed", &MovementDetails::runSpeed);
    t.Add("acceleration", &MovementDetails::acceleration);
    t.Add("drag", &MovementDetails::drag);
    t.Add("terminalVelocityUp", &MovementDetails::terminalVelocityUp);
    t.Add("terminalVelocityDown", &MovementDetails::terminalVelocityDown);
    t.Add("skinSize", &MovementDetails::skinSize);
  }
};

struct JumpDetails {
  bool canDoubleJump = false;
  bool canWallJump = false;  // carried for the editor; nothing reads it
  float jumpVelocity = 10;
  float doubleJumpVelocity = 8;
  float jumpTimer = 0.2f;  // before the next ground jump may start
  float jumpHeldTime = 0.25f;
  float jumpFrameVelocity = 25;  // strength of the held-button boost
  float wallJumpTime = 0.33f;    // carried for the editor; nothing reads it
  float drag = 1.01f;            // horizontal drag with input after a jump

  static void Fields(FieldTable<JumpDetails>& t) {
    t.Add("canDoubleJump", &JumpDetails::canDoubleJump);
    t.Add("canWallJump", &JumpDetails::canWallJump);
    t.Add("jumpVelocity", &JumpDetails::jumpVelocity);
    t.Add("doubleJumpVelocity", &JumpDetails::doubleJumpVelocity);
    t.Add("jumpTimer", &JumpDetails::jumpTimer);
    t.Add("jumpHeldTime", &JumpDetails::jumpHeldTime);
    t.Add("jumpFrameVelocity", &JumpDetails::jumpFrameVelocity);
    t.Add("wallJumpTime", &JumpDetails::wallJumpTime);
    t.Add("drag", &JumpDetails::drag);
  }
};

struct SlopeDetails {
  bool allowSlopes = false;  // carried for the editor; nothing reads it
  float slopeLookAhead = 0.5f;
  float groundError = 0.05f;
  float rotationSpeed = 0.25f;  // carried for the editor; nothing reads it

  static void Fields(FieldTable<SlopeDetails>& t) {
    t.Add("allowSlopes", &SlopeDetails::allowSlopes);
    t.Add("slopeLookAhead", &SlopeDetails::slopeLookAhead);
    t.Add("groundError", &SlopeDetails::groundError);
    t.Add("rotationSpeed", &SlopeDetails::rotationSpeed);
  }
};

struct ClimbDetails {
  bool autoStick = false;  // carried for the editor; nothing reads it
  bool allowClimbing = true;
  float speed = 2.5f;         // climbing speed, also the base of the water moves
  int collidersRequired = 5;  // carried for the editor; nothing reads it

  static void Fields(FieldTable<ClimbDetails>& t) {
    t.Add("autoStick", &ClimbDetails::autoStick);
    t.Add("allowClimbing", &ClimbDetails::allowClimbing);
    t.Add("speed", &ClimbDetails::speed);
    t.Add("collidersRequired", &ClimbDetails::collidersRequired);
  }
};

}  // namespace vel
