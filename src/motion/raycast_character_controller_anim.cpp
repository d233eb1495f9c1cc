// Drives the character's sprite animation from the input: picks the swimming or the land clip, faces
// the sprite toward the input (the art faces left) and sets the clip's frame rate by the deflection.
#include "motion/raycast_character_controller.h"

namespace vel {

void RaycastCharacterController::AnimCharacter() {
  const float x = InputX();
  const float y = InputY();
  // In water she swims; on a ladder, on land and on the ground under water the content's own clip plays.
  const bool swimming =
      isWaterLayer && !isClimbingLayer && !swimClip.empty() && !IsGrounded(slopes.groundError);
  look.SetClip(swimming ? swimClip : landClip);
  if (x == 0 && y == 0) {
    look.Stop();  // freezes on the current frame
    return;
  }
  if (x > 0) {
    look.SetScale({-1, 1, 1});
    look.Play();
    look.SetFps(x > 0.5f ? 8.0f : 5.0f);
  } else if (x < 0) {
    look.SetScale({1, 1, 1});
    look.Play();
    look.SetFps(x < -0.5f ? 8.0f : 5.0f);
  } else {
    look.SetScale(y > 0 ? Vector3{-1, 1, 1} : Vector3{1, 1, 1});
    look.Play();
    look.SetFps(7);
  }
}

}  // namespace vel
