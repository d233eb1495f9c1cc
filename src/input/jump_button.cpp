/*
 * Looks up the visual in the first frame, then lets presses drive its fade and the shared jump
 * flag. Without the child, jumpMat stays null: the fades do nothing, but a press still sets the
 * flag.
 */
#include "input/jump_button.h"

#include "input/joystick_button.h"
#include "platform/base/log.h"
#include "platform/core/scene_loader.h"
#include "platform/tween/tweens.h"
#include "platform/video/renderable.h"

namespace vel {

void JumpButton::OnFirstFrame() {
  jumpButton = transform()->Find("JumpButton");
  if (!jumpButton) {
    Log::Warning("JumpButton: no child \"JumpButton\" under " + ObjectPath(gameObject()));
    return;
  }
  jumpMat = jumpButton->gameObject()->GetComponentInChildren<Renderer>(true);
  JoystickFades::Pulse(jumpMat.Get(), 0.2f);
}

void JumpButton::OnPointerDown() {
  JoystickFades::FadeAfterKill(jumpMat.Get(), 1, 0.2f);
  isJump = true;
}

void JumpButton::OnPointerUp() {
  JoystickFades::FadeAfterKill(jumpMat.Get(), 0.2f, 0.2f);
  isJump = false;
}

}  // namespace vel
