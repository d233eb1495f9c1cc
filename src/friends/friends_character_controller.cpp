// A friend's motion, every late frame: wall tests on its patrol axis, speed limits, gravity, throws.
#include "friends/friends_character_controller.h"

#include <cmath>
#include <string>

#include "body/probe_cast.h"
#include "platform/base/log.h"
#include "platform/core/physics.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace vel {

void FriendsCharacterController::Fields(FieldTable<FriendsCharacterController>& t) {
  using C = FriendsCharacterController;
  t.Add("sideColliders", &C::sideColliders);
  t.Add("backgroundLayer", &C::backgroundLayer);
  t.Add("noPassLayer", &C::noPassLayer);
  t.Add("ignoreLayer", &C::ignoreLayer);
  t.Add("climbLayer", &C::climbLayer);
  t.Add("movement", &C::movement);
  t.Add("isGravity", &C::isGravity);
  t.Add("thisChSet", &C::thisChSet);
}

void FriendsCharacterController::CheckLayer(int& layer, const char* field) {
  if (layer >= 0 && layer <= 31) return;
  int used = layer & 31;
  Log::Warning("FriendsCharacterController on '" + ObjectPath(gameObject()) + "': " + field + " " +
               std::to_string(layer) + " is outside 0..31; layer " + std::to_string(used) + " is used");
  layer = used;
}

void FriendsCharacterController::OnCreate() {
  _tr = transform();
  velocity = {0, 0, 0};
  if (movement.isVertical)
    velocity.y = movement.walkSpeed;
  else
    velocity.x = movement.walkSpeed;
  for (auto& p : sideColliders)
    if (!p.transform) p.transform = _tr;
  CheckLayer(backgroundLayer, "backgroundLayer");
  CheckLayer(noPassLayer, "noPassLayer");
  CheckLayer(ignoreLayer, "ignoreLayer");
  CheckLayer(climbLayer, "climbLayer");
  if (auto* own = GetComponent<CharacterSettings>()) thisChSet = own;
  gameObject()->SetLayer(IsLocked() ? backgroundLayer : ignoreLayer);
}

void FriendsCharacterController::OnFirstFrame() {
  look.Find(gameObject());
  if (!thisChSet) {
    // Settings added after the controller: take them now.
    if (auto* own = GetComponent<CharacterSettings>()) {
      thisChSet = own;
      gameObject()->SetLayer(IsLocked() ? backgroundLayer : ignoreLayer);
    } else {
      Log::Warning("FriendsCharacterController on '" + ObjectPath(gameObject()) +
                   "': no CharacterSettings on the object; it moves as a plain unlocked friend");
    }
  }
  CheckKey();
}

// A friend that is its own key could never be brought its key, and using it up would destroy it.
void FriendsCharacterController::CheckKey() {
  CharacterSettings* own = thisChSet.Get();
  if (!own || own->key.Get() != _tr) return;
  Log::Warning("CharacterSettings on '" + ObjectPath(gameObject()) +
               "': key names the friend itself; it has no key");
  own->key = nullptr;
}

void FriendsCharacterController::SetPause(bool pause) {
  if (pause) {
    velocity = {0, 0, 0};
    isGravityLastState = isGravity;
    isGravity = false;
  } else {
    if (movement.isVertical)
      velocity.y = movement.walkSpeed;
    else
      velocity.x = movement.walkSpeed;
    if (!MotionLinks::IsCameraDebugMode()) isGravity = isGravityLastState;
  }
  _pause = pause;
}

void FriendsCharacterController::ReleaseFriend(int dirX) {
  if (velocity.x == 0) velocity.x = movement.walkSpeed * static_cast<float>(dirX);
}

uint32_t FriendsCharacterController::NoPassMask() const {
  return Physics::LayerBit(backgroundLayer) | Physics::LayerBit(noPassLayer);
}

// The last hitting probe of the two directions decides, so the probes are cast from the end of the
// array and the first hit answers; probes of the other axis cannot change the answer and are not cast.
int FriendsCharacterController::IsNoPassLR(float offset) const {
  if (_pause) return 0;
  for (auto p = sideColliders.rbegin(); p != sideColliders.rend(); ++p) {
    if (p->direction != RC_Direction::RIGHT && p->direction != RC_Direction::LEFT) continue;
    if (ProbeTouches(*p, NoPassMask(), offset)) return p->direction == RC_Direction::RIGHT ? 1 : -1;
  }
  return 0;
}

int FriendsCharacterController::IsNoPassUD(float offset) const {
  if (_pause) return 0;
  for (auto p = sideColliders.rbegin(); p != sideColliders.rend(); ++p) {
    if (p->direction != RC_Direction::UP && p->direction != RC_Direction::DOWN) continue;
    if (ProbeTouches(*p, NoPassMask(), offset)) return p->direction == RC_Direction::UP ? 1 : -1;
  }
  return 0;
}

bool FriendsCharacterController::IsNoPass(float offset) const {
  if (_pause) return false;
  for (auto& p : sideColliders)
    if (ProbeTouches(p, NoPassMask(), offset)) return true;
  return false;
}

// At -1 the test runs; from 0 on the counter counts frames and the test runs once it is above 1.
bool FriendsCharacterController::WallTestRuns(int& counter) const {
  if (counter == -1) return true;
  if (counter < 0) return false;
  ++counter;
  return counter > 1;
}

// After a bounce from the -1 state the next frame skips the test once; after a bounce while counting
// the test runs again next frame.
void FriendsCharacterController::AfterBounce(int& counter) { counter = counter > 1 ? -1 : 0; }

void FriendsCharacterController::OnLateFrame() {
  if (MCtrl::IsGamePause()) return;
  float dt = Time::DeltaTime();
  frameTime = dt < maxFrameTime ? dt : maxFrameTime;

  if (!isGravity && velocity.y != 0 && WallTestRuns(notCheckNextFrameForY)) {
    int r = IsNoPassUD(0.2f);
    if ((r == -1 && velocity.y < 0) || (r == 1 && velocity.y > 0)) {
      velocity.y = -velocity.y;
      if (!_pause) {
        AfterBounce(notCheckNextFrameForY);
        _tr->Translate({0, velocity.y * 0.2f * frameTime, 0}, Space::Self);
      }
    }
  }

  if (velocity.y < movement.terminalVelocityDown)
    velocity.y = movement.terminalVelocityDown;
  else if (velocity.y > -movement.terminalVelocityUp)
    velocity.y = -movement.terminalVelocityUp;

  const float dy = velocity.y * frameTime;
  if (!_pause && std::fabs(velocity.y) > movement.skinSize) _tr->Translate({0, dy, 0}, Space::World);

  // The speed is renormalized every frame; only its sign persists.
  if (throwVelocity != 0)
    velocity.x = 0;
  else if (velocity.x < 0)
    velocity.x = -movement.walkSpeed;
  else if (velocity.x > 0)
    velocity.x = movement.walkSpeed;

  if (throwVelocity > 0) {
    throwVelocity -= frameTime;
    if (throwVelocity < 0) throwVelocity = 0;
  } else if (throwVelocity < 0) {
    throwVelocity += frameTime;
    if (throwVelocity > 0) throwVelocity = 0;
  }

  if (grounded && wasThrow) {
    if (movement.walkSpeed != 0) {
      velocity.x = movement.walkSpeed * (throwVelocity < 0 ? -1.0f : 1.0f);
      throwVelocity = 0;
      wasThrow = false;
    } else if (throwVelocity == 0) {
      wasThrow = false;
    }
  }

  velocity.x += throwVelocity;

  if (velocity.x != 0 && WallTestRuns(notCheckNextFrame)) {
    int r = IsNoPassLR(0.2f);
    if ((r == -1 && velocity.x < 0) || (r == 1 && velocity.x > 0)) {
      velocity.x = -velocity.x;
      if (!_pause) {
        AfterBounce(notCheckNextFrame);
        _tr->Translate({velocity.x * 0.2f * frameTime, 0, 0}, Space::Self);
      }
    }
  }

  if (!_pause && std::fabs(velocity.x) > movement.skinSize)
    _tr->Translate({velocity.x * frameTime, 0, 0}, Space::Self);

  if (velocity.y <= 0) {
    if (!_pause && grounded) {
      if (dy != 0) _tr->Translate({0, -dy, 0}, Space::World);  // takes back this frame's fall
      velocity.y = 0;
    } else if (isGravity) {
      velocity.y += frameTime * Physics::Gravity().y;
    }
  }

  if (look.animator) {
    if (velocity.x > 0)
      look.SetScale({-1, 1, 1});
    else if (velocity.x < 0)
      look.SetScale({1, 1, 1});
  }
}

}  // namespace vel
