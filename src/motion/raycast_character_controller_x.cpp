// The horizontal half of the player's late frame: riding, acceleration and drag, the walking and
// running limits, side push-out with walls and platforms, and the jitter watch.
#include <algorithm>
#include <cmath>

#include "body/probe_cast.h"
#include "friends/friends_character_controller.h"
#include "motion/platform.h"
#include "motion/raycast_character_controller.h"
#include "platform/core/box_collider.h"
#include "platform/core/time.h"

namespace vel {

void RaycastCharacterController::MoveInXDirection(bool grounded) {
  const float x = InputX();
  const float y = InputY();

  if (FriendsCharacterController* parent = myParent.Get()) MoveX(parent->Velocity().x * frameTime);

  if (x == 0) {
    velocity.x /= currentDrag;
  } else {
    if (jumpCount >= 1) currentDrag = jump.drag;
    const bool walking = (x > 0 && x < 1) || (x < 0 && x > -1);
    float v = (velocity.x + frameTime * movement.acceleration * x) / currentDrag;
    if (isWaterLayer) v *= 0.7f;
    if (walking) {
      // With the star the limit widens by half. The new speed is held to the limit on both sides: let
      // through above it, it would be divided by the drag in the next frame (a faster character slows
      // down to walking speed) and climb back in the one after, a speed that flickers frame to frame.
      float k = accelWizard > 1 ? accelWizard * 0.5f : accelWizard;
      float limit = k * movement.walkSpeed;
      if (velocity.x > limit || velocity.x < -limit) {
        velocity.x /= currentDrag;  // a faster character slows down to walking speed
      } else {
        velocity.x = std::clamp(v, -limit, limit);
      }
    } else {
      velocity.x = std::clamp(v, -movement.runSpeed, movement.runSpeed);
    }
  }

  if (isClimbingLayer && !grounded && y > 0) velocity.x *= 0.65f;

  if (std::fabs(velocity.x) > movement.skinSize) MoveX(velocity.x * frameTime);

  float push = 0;
  for (auto& probe : sideColliders) {
    RaycastHit hit = ProbeHit(probe, Physics::LayerBit(backgroundLayer));
    if (hit.collider)
      if (auto* platform = hit.collider->GetComponent<Platform>()) platform->DoAction(probe, *this);
    push = probe.Push(hit).x;
    if (push != 0) break;
  }

  // The correction is the larger of the overlap and the undoing of this frame's move.
  if (push > movement.skinSize) {
    MoveX(std::max(-velocity.x * frameTime, push));
    if (isDirLast == -1) ++jitterCount;
    isDirLast = 1;
  } else if (push < -movement.skinSize) {
    MoveX(std::min(-velocity.x * frameTime, push));
    if (isDirLast == 1) ++jitterCount;
    isDirLast = -1;
  }

  if ((push > 0 && velocity.x < 0) || (push < 0 && velocity.x > 0)) velocity.x = 0;

  JitterWatch();
  currentDrag = movement.drag;
}

// Frees the player when it is squeezed against a locked friend: many reversed push-outs in half a second
// set a standing friend walking away from the player.
void RaycastCharacterController::JitterWatch() {
  float now = Time::RealtimeSinceStartup();
  if (now - startJitterTestTime <= 0.5f) return;
  if (jitterCount > 6) {
    if (GameObject* f = enteredFriend.Get()) {
      if (auto* friendCtrl = f->GetComponent<FriendsCharacterController>()) {
        int dirX = f->transform()->Position().x > _tr->Position().x ? 1 : -1;
        friendCtrl->ReleaseFriend(dirX);
      }
    }
  }
  startJitterTestTime = now;
  jitterCount = 0;
}

}  // namespace vel
