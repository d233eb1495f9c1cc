#pragma once
// The player's controller. It keeps its own velocity, moves its object every late frame and corrects
// the position with ray probes against colliders sorted by layer; trigger contacts tell it about
// water, climbable volumes and friends. The steps live in files of their own: horizontal, vertical,
// contacts, animation.
#include <string>
#include <vector>

#include "body/motion_links.h"
#include "body/raycast_collider.h"
#include "core/m_ctrl.h"
#include "friends/player_body.h"
#include "input/raycast_character_input.h"
#include "motion/character_details.h"
#include "motion/character_event.h"
#include "motion/character_state.h"

namespace vel {

class FriendsCharacterController;

class RaycastCharacterController : public MCtrl, public PlayerBody {
 public:
  using CharacterControllerEventDelegate = vel::CharacterControllerEventDelegate;

  static constexpr float maxFrameTime = 0.05f;
  static constexpr float groundedLookAhead = 0.25f;
  static constexpr float maxSpeedForIdle = 0.1f;  // declared threshold; nothing reads it

  // Editor-set.
  std::vector<RaycastCollider> feetColliders;
  std::vector<RaycastCollider> headColliders;
  std::vector<RaycastCollider> sideColliders;
  MovementDetails movement;
  JumpDetails jump;
  SlopeDetails slopes;
  ClimbDetails climbing;
  int backgroundLayer = 0;
  int passThroughLayer = 0;
  int passWaterLayer = 0;
  int climableLayer = 0;
  bool controllerActive = true;
  Ref<RaycastCharacterInput> characterInput;
  bool sendAnimationEventsEachFrame = false;
  // The sprite clip played in water ("" keeps the animator's own clip there too).
  std::string swimClip;

  // The friend the character stands on and rides.
  Ref<FriendsCharacterController> myParent;

  // State events: each is raised with the previous state.
  CharacterEvent Idle, Walk, Run, Jump, Fall, Slide, Hold, Climb, WallJump;

  static void Fields(FieldTable<RaycastCharacterController>& t);

  Vector2 Velocity() const { return {velocity.x, velocity.y}; }
  Vector2 BodyVelocity() const override { return Velocity(); }
  void SetVelocity(Vector2 v) { velocity = {v.x, v.y, 0}; }
  CharacterState State() const { return state; }
  void SetState(CharacterState v);
  void SetDrag(float drag) { currentDrag = drag; }
  bool IsGrounded(float offset) const;
  bool IsClimbGrounded(float offset) const;

  void MoveInXDirection(bool grounded);
  void MoveInYDirection(bool grounded);
  void ApplyGravity(float coef);
  void AnimCharacter();

  // Editor debug drawing: one line per probe.
  std::vector<RaycastCollider::DebugLine> DrawProbes();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnContactBegin(BoxCollider* other) override;
  void OnContactStay(BoxCollider* other) override;
  void OnContactEnd(BoxCollider* other) override;

  // Read-outs of the run-time state (tests, the dump, the animators).
  int JumpCount() const { return jumpCount; }
  float AccelWizard() const { return accelWizard; }
  bool IsWaterLayer() const { return isWaterLayer; }
  bool IsClimbingLayer() const { return isClimbingLayer; }
  bool IsClimbingGround() const { return isClimbingGround; }
  int IsDirLast() const { return isDirLast; }
  int JitterCount() const { return jitterCount; }
  float FlickerTimeout() const { return flickerTimeout; }
  float FrameTime() const { return frameTime; }
  GameObject* EnteredFriend() const { return enteredFriend.Get(); }
  const SpriteLook& Look() const { return look; }

 private:
  float InputX() const;
  float InputY() const;
  void FillAnchors(std::vector<RaycastCollider>& probes);
  void CheckLayer(int& layer, const char* field);
  void SetVolumeFlags(const GameObject* other);
  // A zero move is skipped: every move makes the next ray cast re-place the character's collider.
  void MoveX(float d) {
    if (d != 0) _tr->Translate({d, 0, 0}, Space::Self);
  }
  void MoveY(float d) {
    if (d != 0) _tr->Translate({0, d, 0}, Space::World);
  }
  float RoomBelow(float wanted, BoxCollider*& floor) const;
  void MoveDownFrom(BoxCollider* ceiling, float wanted);
  void SwimStroke(float y, float& c);
  void WaterCycle();
  void Jumps(bool grounded);
  void JitterWatch();
  CharacterEvent* EventOf(CharacterState s);

  float accelWizard = 1;
  Transform* _tr = nullptr;
  float frameTime = 0;
  Vector3 velocity{0.0f};
  int jumpCount = 0;
  float jumpHeldTimer = 0;
  float jumpButtonTimer = 0;
  float currentDrag = 1.15f;
  SpriteLook look;
  CharacterState state = CharacterState::IDLE;
  bool isClimbingGround = false;
  int isDirLast = 0;
  float startJitterTestTime = 0;
  int jitterCount = 0;
  bool isClimbingLayer = false;
  bool isWaterLayer = false;
  float flickerTimeout = 3;
  bool isPlayWaterEffect = false;
  Ref<GameObject> enteredFriend;
  std::string landClip;  // the animator's clip out of water, as the content set it
};

}  // namespace vel
