/*
 * Drives the player from ray probes at its feet, head and sides. Creation anchors the probes and
 * checks the layers, and the first frame finds the look, the collider's height and the input.
 * After that each late frame probes the ground once, moves along x and then y with that one
 * answer, and updates the animation. State changes go out through one event per state, which the
 * animation drivers can subscribe to.
 */
#include "motion/raycast_character_controller.h"

#include <string>
#include <utility>

#include "body/probe_cast.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace vel {

void RaycastCharacterController::Fields(FieldTable<RaycastCharacterController>& t) {
  using C = RaycastCharacterController;
  t.Add("feetColliders", &C::feetColliders);
  t.Add("headColliders", &C::headColliders);
  t.Add("sideColliders", &C::sideColliders);
  t.Add("movement", &C::movement);
  t.Add("jump", &C::jump);
  t.Add("slopes", &C::slopes);
  t.Add("climbing", &C::climbing);
  t.Add("backgroundLayer", &C::backgroundLayer);
  t.Add("passThroughLayer", &C::passThroughLayer);
  t.Add("passWaterLayer", &C::passWaterLayer);
  t.Add("climableLayer", &C::climableLayer);
  t.Add("controllerActive", &C::controllerActive);
  t.Add("characterInput", &C::characterInput);
  t.Add("sendAnimationEventsEachFrame", &C::sendAnimationEventsEachFrame);
  t.Add("swimClip", &C::swimClip);
}

// Gives the character's transform to probes that have none of their own; needs _tr set first.
// Anchors already set are kept, so calling it again changes nothing.
void RaycastCharacterController::FillAnchors(std::vector<RaycastCollider>& probes) {
  for (auto& p : probes)
    if (!p.transform) p.transform = _tr;
}

void RaycastCharacterController::CheckLayer(int& layer, const char* field) {
  if (layer >= 0 && layer <= 31) return;
  // Keeps the low five bits, so the layer fits a 32-bit mask: 35 becomes 3, and -1 becomes 31.
  int used = layer & 31;
  Log::Warning("RaycastCharacterController on '" + ObjectPath(gameObject()) + "': " + field + " " +
               std::to_string(layer) + " is outside 0..31; layer " + std::to_string(used) + " is used");
  layer = used;
}

void RaycastCharacterController::OnCreate() {
  _tr = transform();
  velocity = {0, 0, 0};
  currentDrag = movement.drag;
  FillAnchors(feetColliders);
  FillAnchors(headColliders);
  FillAnchors(sideColliders);
  // The layers are brought into range before they are compared below, so 36 and 4 count as the
  // same layer.
  CheckLayer(backgroundLayer, "backgroundLayer");
  CheckLayer(passThroughLayer, "passThroughLayer");
  CheckLayer(passWaterLayer, "passWaterLayer");
  CheckLayer(climableLayer, "climableLayer");
  // Solid ground on the water or climbing layer would read as a water surface or a ladder.
  for (auto [layer, name] :
       {std::pair{passWaterLayer, "passWaterLayer"}, std::pair{climableLayer, "climableLayer"}})
    if (layer == backgroundLayer)
      Log::Warning("RaycastCharacterController on '" + ObjectPath(gameObject()) + "': backgroundLayer and " +
                   name + " are both " + std::to_string(layer) +
                   "; the character cannot stand on that ground");
  if (feetColliders.empty())
    Log::Warning("RaycastCharacterController on '" + ObjectPath(gameObject()) +
                 "': no feet probes; the character finds no ground and falls");
}

void RaycastCharacterController::OnFirstFrame() {
  look.Find(gameObject());
  // Remembers the clip the look starts with, so it must follow Find.
  landClip = look.clip;
  // The character's own box wins over a child's. With no box at all, the shared playerHeight keeps
  // its earlier value.
  BoxCollider* box = GetComponent<BoxCollider>();
  if (!box) box = GetComponentInChildren<BoxCollider>(true);
  if (box) MCtrl::playerHeight = box->size.y;
  if (!characterInput) characterInput = GetComponent<RaycastCharacterInput>();
  if (!characterInput)
    Log::Warning("RaycastCharacterController on '" + ObjectPath(gameObject()) +
                 "': no characterInput; the character takes no input");
}

// Without an input component both axes read 0, so callers need no null check.
float RaycastCharacterController::InputX() const { return characterInput ? characterInput->x : 0.0f; }
float RaycastCharacterController::InputY() const { return characterInput ? characterInput->y : 0.0f; }

// True at the first feet probe that touches backgroundLayer within the offset; false when there
// are no feet probes.
bool RaycastCharacterController::IsGrounded(float offset) const {
  for (auto& p : feetColliders)
    if (ProbeTouches(p, Physics::LayerBit(backgroundLayer), offset)) return true;
  return false;
}

bool RaycastCharacterController::IsClimbGrounded(float offset) const {
  for (auto& p : feetColliders)
    if (ProbeTouches(p, Physics::LayerBit(climableLayer), offset)) return true;
  return false;
}

void RaycastCharacterController::OnLateFrame() {
  if (MCtrl::IsGamePause()) return;
  float dt = Time::DeltaTime();
  // Caps the step, so a long frame cannot move the character by its whole duration at once.
  frameTime = dt < maxFrameTime ? dt : maxFrameTime;
  if (!controllerActive) return;
  // Probed before either move, so both moves work from the same answer even after the x move has
  // shifted the character.
  bool grounded = IsGrounded(slopes.groundError);
  isClimbingGround = IsClimbGrounded(slopes.groundError);
  MoveInXDirection(grounded);
  MoveInYDirection(grounded);
  AnimCharacter();
}

CharacterEvent* RaycastCharacterController::EventOf(CharacterState s) {
  switch (s) {
    case CharacterState::IDLE:
      return &Idle;
    case CharacterState::WALKING:
      return &Walk;
    case CharacterState::RUNNING:
      return &Run;
    case CharacterState::JUMPING:
      return &Jump;
    case CharacterState::FALLING:
      return &Fall;
    case CharacterState::SLIDING:
      return &Slide;
    case CharacterState::HOLDING:
      return &Hold;
    case CharacterState::CLIMBING:
      return &Climb;
    case CharacterState::WALL_JUMPING:
      return &WallJump;
  }
  return nullptr;
}

// Raises the new state's event with the previous state as its argument. An unchanged state raises
// nothing, unless sendAnimationEventsEachFrame is set or it is one of the two jumps.
void RaycastCharacterController::SetState(CharacterState v) {
  CharacterState p = state;
  if (v != p || sendAnimationEventsEachFrame) {
    if (CharacterEvent* e = EventOf(v); e && e->HasSubscribers()) e->Raise(p);
  } else if (v == CharacterState::JUMPING) {
    // A jump started while already JUMPING is still announced, here with JUMPING as the previous
    // state too.
    Jump.Raise(p);
  } else if (v == CharacterState::WALL_JUMPING) {
    WallJump.Raise(p);
  }
  // Stored after the raise, so during it the field still holds the previous state.
  state = v;
}

std::vector<RaycastCollider::DebugLine> RaycastCharacterController::DrawProbes() {
  // May run before OnCreate, so the transform and the probes' anchors are filled in here as well.
  if (!_tr) _tr = transform();
  std::vector<RaycastCollider::DebugLine> lines;
  for (auto* probes : {&feetColliders, &headColliders, &sideColliders}) {
    FillAnchors(*probes);
    for (auto& p : *probes) {
      RaycastCollider::DebugLine line;
      if (p.DrawRayCast(line)) lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace vel
