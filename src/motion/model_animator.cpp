/*
 * Turns the controller's state events into clip changes and a facing angle for the model. The
 * first frame looks up the animation and subscribes the handlers; from then on each handler
 * cross-fades to a clip and sets the yaw when its event is raised. Idle, walk, run, jump and fall
 * face along the horizontal velocity, while hold and climb use a fixed yaw.
 */
#include "motion/model_animator.h"

#include "motion/model_animation.h"
#include "platform/base/log.h"
#include "platform/core/scene_loader.h"

namespace vel {

void ModelAnimator::OnFirstFrame() {
  animation = GetComponent<ModelAnimation>();
  if (!animation)
    Log::Warning("ModelAnimator on '" + ObjectPath(gameObject()) + "': no ModelAnimation on the object");
  // A missing animation does not end the setup: Fade then does nothing, but the handlers still
  // turn the model.
  if (animation) {
    animation->wrapMode = WrapMode::Loop;
    if (ModelClip* jump = animation->Clip("jump")) {
      jump->wrapMode = WrapMode::Once;
      jump->layer = 1;
    }
  }
  RaycastCharacterController* c = controller.Get();
  if (!c) {
    Log::Warning("ModelAnimator on '" + ObjectPath(gameObject()) + "': no controller");
    return;
  }
  // Subscribed once, for the life of the character.
  Ref<ModelAnimator> self(this);
  // The Ref is resolved at each call, so a handler still in the controller's list does nothing
  // once it yields null.
  auto bind = [self](void (ModelAnimator::*handler)(CharacterState)) {
    return [self, handler](CharacterState p) {
      if (ModelAnimator* a = self.Get()) (a->*handler)(p);
    };
  };
  c->Idle.Add(bind(&ModelAnimator::OnIdle));
  c->Walk.Add(bind(&ModelAnimator::OnWalk));
  c->Run.Add(bind(&ModelAnimator::OnRun));
  c->Jump.Add(bind(&ModelAnimator::OnJump));
  c->WallJump.Add(bind(&ModelAnimator::OnJump));
  c->Fall.Add(bind(&ModelAnimator::OnFall));
  c->Slide.Add(bind(&ModelAnimator::OnIdle));
  c->Hold.Add(bind(&ModelAnimator::OnHold));
  c->Climb.Add(bind(&ModelAnimator::OnClimb));
}

void ModelAnimator::Fade(const char* clip) {
  if (animation) animation->CrossFade(clip);
}

void ModelAnimator::CheckDirection() {
  RaycastCharacterController* c = controller.Get();
  if (!c) return;
  float vx = c->Velocity().x;
  // Zero speed matches neither branch and keeps the last yaw: 3 gives 270, -3 gives 90, and a
  // following 0 leaves 90.
  if (vx > 0)
    transform()->SetLocalEulerAngles({0, 270, 0});
  else if (vx < 0)
    transform()->SetLocalEulerAngles({0, 90, 0});
}

void ModelAnimator::OnIdle(CharacterState) {
  Fade("idle");
  CheckDirection();
}
void ModelAnimator::OnWalk(CharacterState) {
  Fade("walk");
  CheckDirection();
}
void ModelAnimator::OnRun(CharacterState) {
  Fade("run");
  CheckDirection();
}
void ModelAnimator::OnJump(CharacterState) {
  Fade("jump");
  CheckDirection();
}
void ModelAnimator::OnFall(CharacterState) {
  Fade("fall");
  CheckDirection();
}
void ModelAnimator::OnHold(CharacterState) {
  Fade("hold");
  transform()->SetLocalEulerAngles({0, 180, 0});
}
void ModelAnimator::OnClimb(CharacterState) {
  Fade("walk");
  transform()->SetLocalEulerAngles({0, 180, 0});
}

}  // namespace vel
