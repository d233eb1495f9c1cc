/*
 * Moves platforms by their own velocity and lets each kind react afterwards. The move comes before
 * DoUpdate, so a lift that overshoots a limit is put back on it in the same frame. The sliding and
 * slippery kinds act once, then wait for DoUpdate to clear their latch.
 */
#include "motion/platform.h"

#include "motion/raycast_character_controller.h"
#include "platform/core/time.h"

namespace vel {

void Platform::Move() {
  if (myTransform_) myTransform_->Translate(velocity_ * frameTime, Space::Self);
}

void Platform::OnFirstFrame() {
  myTransform_ = transform();
  DoStart();
}

void Platform::OnFrame() {
  float dt = Time::DeltaTime();
  frameTime = dt < RaycastCharacterController::maxFrameTime ? dt : RaycastCharacterController::maxFrameTime;
  Move();
  DoUpdate();
}

void UpAndDownPlatform::DoStart() {
  SetVelocity({0, speed, 0});
  // The signed value has already set the first direction; the turns need a magnitude, so -2 starts
  // downward and is then kept as 2.
  if (speed < 0) speed = -speed;
}

void UpAndDownPlatform::DoUpdate() {
  Transform* t = myTransform();
  if (!t) return;
  Vector3 p = t->Position();
  if (p.y >= maxHeight) {
    t->SetPosition({p.x, maxHeight, p.z});
    SetVelocity({0, -speed, 0});
  } else if (p.y <= minHeight) {
    t->SetPosition({p.x, minHeight, p.z});
    SetVelocity({0, speed, 0});
  }
}

void UpAndDownPlatform::DoSqueeze(bool fromAbove) {
  const float vy = velocity().y;
  // Only motion toward the character is reversed, so a repeated call after the turn changes
  // nothing.
  if ((fromAbove && vy < 0) || (!fromAbove && vy > 0)) SetVelocity({0, -vy, 0});
}

void SlidingPlatform::DoAction(const RaycastCollider& collider, RaycastCharacterController& character) {
  if (alreadyAdded || collider.direction != RC_Direction::DOWN) return;
  character.SetVelocity(character.Velocity() + speed);
  alreadyAdded = true;
}

void SlipperyPlatform::DoAction(const RaycastCollider& collider, RaycastCharacterController& character) {
  if (alreadyAdded || collider.direction != RC_Direction::DOWN) return;
  character.SetDrag(drag);
  alreadyAdded = true;
}

}  // namespace vel
