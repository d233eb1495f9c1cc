/*
 * Declares a component that holds no state of its own about the motion: it reads the controller's
 * velocity when an event arrives.
 */
#pragma once
// Plays a model character's named clips from the controller's state events.
#include "motion/raycast_character_controller.h"
#include "platform/core/component.h"

namespace vel {

class ModelAnimation;

class ModelAnimator : public Component {
 public:
  Ref<RaycastCharacterController> controller;

  static void Fields(FieldTable<ModelAnimator>& t) { t.Add("controller", &ModelAnimator::controller); }

  void OnFirstFrame() override;

  void OnIdle(CharacterState previous);
  void OnWalk(CharacterState previous);
  void OnRun(CharacterState previous);
  void OnJump(CharacterState previous);
  void OnFall(CharacterState previous);
  void OnHold(CharacterState previous);
  void OnClimb(CharacterState previous);

 private:
  void Fade(const char* clip);
  void CheckDirection();
  // Looked up in OnFirstFrame and null until then; it stays null when the object has no
  // ModelAnimation, so test it before use.
  ModelAnimation* animation = nullptr;
};

}  // namespace vel
