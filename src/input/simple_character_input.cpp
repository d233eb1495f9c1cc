#include "input/simple_character_input.h"

#include <algorithm>

#include "core/m_ctrl.h"
#include "friends/friends_character_controller.h"
#include "input/mobile_joystick.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/physics.h"
#include "platform/video/camera.h"

namespace vel {

float SimpleCharacterInput::Shape(float axis, float threshold) {
  const float v = std::clamp(axis, -1.0f, 1.0f);
  return (v < -threshold || v > threshold) ? v : 0.3f * v;
}

void SimpleCharacterInput::OnFrame() {
  if (MCtrl::IsGamePause()) return;
  jumpButtonHeld = false;
  jumpButtonDown = false;
  x = Shape(MobileJoystick::GetAxisH(), 0.5f);
  y = Shape(MobileJoystick::GetAxisV(), 0.6f);
  // Down only in the frame the joystick's flag turns on: held, it would start the double jump in the
  // very next frame.
  const bool jump = MobileJoystick::GetJump();
  jumpButtonDown = jump && !jumpWasOn_;
  jumpWasOn_ = jump;
  ThrowTappedFriend();
}

void SimpleCharacterInput::ThrowTappedFriend() {
  // The mouse button, or the first finger on a touch screen that does not report itself as the mouse.
  Vector2 pointer;
  if (Input::GetMouseButtonDown(0)) {
    pointer = Input::MousePosition();
  } else if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
    pointer = Input::GetTouch(0).position;
  } else {
    return;
  }
  Camera* cam = MCtrl::f_camera.Get();
  if (!cam || !world()) return;
  const Ray ray = cam->ScreenPointToRay(pointer);
  RaycastHit hit = Physics::Raycast(*world(), ray.origin, ray.direction, 100);
  if (!hit || !hit.collider->gameObject()->CompareTag("Friend")) return;
  auto* friendCtrl = hit.collider->GetComponent<FriendsCharacterController>();
  if (friendCtrl && friendCtrl->Pause()) KeyFriendCalls::throwFriend(*friendCtrl, 3);
}

}  // namespace vel
