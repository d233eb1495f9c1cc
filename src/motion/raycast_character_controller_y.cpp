// The vertical half of the player's late frame: speed limits and the water damage cycle, the move, the
// feet scan (ground, one-way platforms, water surfaces, climbable volumes, friends to ride), climbing
// and swimming, the ceiling push-out and the jumps.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "body/probe_cast.h"
#include "core/audio_control.h"
#include "friends/friends_character_controller.h"
#include "friends/health_handler.h"
#include "motion/platform.h"
#include "motion/raycast_character_controller.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/time.h"

namespace vel {
namespace {

// Shortest text that reads back as the same float ("0", "-0.29430002", "7.5").
std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

void RaycastCharacterController::ApplyGravity(float coef) {
  velocity.y = velocity.y + frameTime * Physics::Gravity().y * coef * 1.8f;
}

// Every 2.9 s or so under water the character loses 4 health and blinks for about 0.3 s.
void RaycastCharacterController::WaterCycle() {
  if (flickerTimeout <= 0.01f) return;
  flickerTimeout -= Time::DeltaTime();
  if (flickerTimeout > 0.3f && flickerTimeout <= 0.4f) {
    look.SetColor({1, 1, 1, 0.2f});
    if (!isPlayWaterEffect) {
      HealthHandler::AddPoints(-4);
      isPlayWaterEffect = true;
    }
  } else if (flickerTimeout < 0.1f) {
    look.SetColor({1, 1, 1, 0.99f});
    flickerTimeout = 3;
    isPlayWaterEffect = false;
  }
}

void RaycastCharacterController::MoveInYDirection(bool grounded) {
  const float dt = frameTime;
  const float speed = climbing.speed;
  const float up = movement.terminalVelocityUp;
  const float down = movement.terminalVelocityDown;
  const float y = InputY();
  float& vy = velocity.y;
  float c = 0;
  bool hasHitHead = false;

  if (FriendsCharacterController* parent = myParent.Get())
    if (float d = parent->Velocity().y * dt; d != 0) _tr->Translate({0, d, 0}, Space::Self);

  if (isWaterLayer) {
    if (vy < down / 10)
      vy = down / 7;
    else if (vy > up / -1.3f)
      vy = up / -1.3f;
    WaterCycle();
  } else {
    if (vy < down)
      vy = down;
    else if (vy > -up)
      vy = -up;
    look.SetColor({1, 1, 1, 1});
    flickerTimeout = 3;
  }

  if (std::fabs(vy) > movement.skinSize) MoveY(vy * dt);

  if (vy > 0) {
    if (isWaterLayer && !isClimbingLayer) {
      ApplyGravity(0.3f);
    } else if (isClimbingLayer) {
      if (y > 0) {
        c = speed * dt;
        vy *= 0.95f;
        MoveY(c);
      } else if (y < 0 && state != CharacterState::JUMPING) {
        c = -1.5f * speed * dt;
      } else {
        ApplyGravity(1);
        c = 0;
      }
    }
  } else {
    uint32_t mask = Physics::LayerBit(backgroundLayer) | Physics::LayerBit(passThroughLayer) |
                    Physics::LayerBit(passWaterLayer);
    if (climbing.allowClimbing) mask |= Physics::LayerBit(climableLayer);
    bool sameLayer = true, found = false, anyHit = false;
    int lastLayer = -1;
    float best = 0;
    for (auto& probe : feetColliders) {
      RaycastHit hit = ProbeHit(probe, mask, slopes.slopeLookAhead);
      float push = probe.Push(hit).y;
      if (!hit.collider) continue;
      GameObject* go = hit.collider->gameObject();
      int layer = go->Layer();
      if (anyHit && layer != lastLayer) sameLayer = false;
      if (push > best && layer != climableLayer) {
        best = push;
        found = true;
        if (go->CompareTag("Friend")) {
          // A friend's collider may sit on a child of the friend.
          auto* f = go->GetComponentInParent<FriendsCharacterController>();
          if (!(myParent && myParent->gameObject() == (f ? f->gameObject() : go))) myParent = f;
        } else {
          myParent = nullptr;
        }
      }
      lastLayer = layer;
      anyHit = true;
    }
    c = best;
    // Standing at the foot of a ladder, the feet meet the ground with no push but rounding's; that is
    // not ground to stand on when the player asks to climb, or climbing could never start from the floor.
    if (found && isClimbingLayer && y > 0 && best <= movement.skinSize) found = false;
    if (found) {
      FriendsCharacterController* parent = myParent.Get();
      if (lastLayer == passWaterLayer && sameLayer) {
        // Standing on a water surface: no lift, only swimming input.
        if (isClimbingLayer && y > 0) {
          vy = 0;
          c = speed * dt;
          MoveY(c);
        }
        SwimStroke(y, c);
      } else if (!parent || parent->IsLocked() || parent->IsTopFeet()) {
        MoveY(best);
        vy = 0;
        grounded = true;
        // Under water the floor never holds a swimmer who asks to go up. After a jump the state stays
        // JUMPING, and with Up held that gives her a gravity step every frame (the ceiling step below),
        // which presses her back onto the floor before the next feet scan: she would stand there for good.
        if (isWaterLayer && !isClimbingLayer && y > 0) SwimStroke(y, c);
      } else {
        grounded = false;  // an unlocked friend underfoot carries the character without lifting it
      }
    } else {
      if (isWaterLayer && !isClimbingLayer) {
        ApplyGravity(0.5f);
        SwimStroke(y, c);
      } else if (isClimbingLayer) {
        if (y > 0) {
          vy = 0;
          c = speed * dt;
          MoveY(c);
        } else if (!grounded && y < 0) {
          vy = 0;
          c = -speed * dt;
          MoveY(c);
        } else if (!grounded) {
          ApplyGravity(1);
          if (vy < down / 1.8f) vy = down / 1.8f;  // a slow slide
        }
      } else {
        ApplyGravity(1);
      }
      if (myParent && !IsGrounded(groundedLookAhead)) myParent = nullptr;
    }
  }

  FriendsCharacterController* parent = myParent.Get();
  if (c > 0 || vy > 0 || (parent && parent->Velocity().y > 0)) {
    float best = 0;
    BoxCollider* ceiling = nullptr;
    for (auto& probe : headColliders) {
      RaycastHit hit = ProbeHit(probe, Physics::LayerBit(backgroundLayer));
      float push = probe.Push(hit).y;
      if (hit.collider && push < best && push < -movement.skinSize) {
        Log::Info(MCtrl::yCyan(" ! --- hasHitHead = " + std::string(hasHitHead ? "True" : "False") +
                               "  velocity.y = " + FloatText(vy) + " maxForce = " + FloatText(best)));
        hasHitHead = true;
        best = push;
        ceiling = hit.collider;
      }
    }
    if (hasHitHead) {
      if (!isWaterLayer || isClimbingLayer) {
        if (vy >= 0) {
          MoveDownFrom(ceiling, -best);  // down out of the ceiling
          vy = 0;
          isClimbingLayer = false;
        }
      } else if (y > 0 || state == CharacterState::JUMPING) {
        MoveDownFrom(ceiling, speed / 1.2f * dt);
        vy = 0;
      }
    }
    // The gravity of a normal jump, and of standing: the next feet scan pushes the character back up.
    if ((!isClimbingLayer && !isWaterLayer) || (y > 0 && state == CharacterState::JUMPING)) ApplyGravity(1);
  }

  if (!hasHitHead) Jumps(grounded);

  if (jumpButtonTimer > 0) jumpButtonTimer -= dt;
  if (jumpButtonTimer <= 0 && (grounded || isWaterLayer || isClimbingGround)) jumpCount = 0;
}

// The room under the feet for a move down of up to `wanted`: the nearest solid ground (or one-way
// platform) below any feet probe's end; `floor` is that ground, null when the whole way is free.
float RaycastCharacterController::RoomBelow(float wanted, BoxCollider*& floor) const {
  const uint32_t mask = Physics::LayerBit(backgroundLayer) | Physics::LayerBit(passThroughLayer);
  float room = wanted;
  floor = nullptr;
  for (auto& probe : feetColliders) {
    RaycastHit hit = ProbeHit(probe, mask, wanted);
    if (!hit.collider) continue;
    const float free = std::max(0.0f, hit.distance - probe.distance);
    if (free <= room) {
      room = free;
      floor = hit.collider;
    }
  }
  return room;
}

// A ceiling pushes the character down, but never into the ground. When the ground leaves less room
// than the push asks for, the character is caught between the two: it stays on the ground, and a
// platform on either side (a lift coming down on it, or a lift carrying it up against a ceiling) is
// told so and gives way.
void RaycastCharacterController::MoveDownFrom(BoxCollider* ceiling, float wanted) {
  BoxCollider* floor = nullptr;
  const float room = RoomBelow(wanted, floor);
  MoveY(-room);
  if (room >= wanted - movement.skinSize) return;
  if (ceiling)
    if (auto* platform = ceiling->GetComponent<Platform>()) platform->DoSqueeze(true);
  if (floor)
    if (auto* platform = floor->GetComponent<Platform>()) platform->DoSqueeze(false);
}

// Swimming input, on the water surface and under it: down slowly, up a little slower than climbing.
void RaycastCharacterController::SwimStroke(float y, float& c) {
  const float speed = climbing.speed;
  const float dt = frameTime;
  if (y < 0) {
    velocity.y = 0;
    c = -0.5f * speed * dt;
    MoveY(c);
  }
  if (y > 0) {
    velocity.y = 0;
    c = speed / 1.2f * dt;
    MoveY(c);
  }
}

void RaycastCharacterController::Jumps(bool grounded) {
  if (!characterInput) return;
  float& vy = velocity.y;
  const float delta = Time::DeltaTime();
  if (characterInput->jumpButtonDown) {
    AudioControl* audio = MCtrl::audCrl.Get();
    if (jumpCount == 0 && jumpButtonTimer <= 0 && audio && audio->clip_Jump) {
      if (grounded || (isClimbingGround && !isClimbingLayer))
        MCtrl::PlayOneShot(audio->clip_Jump, nullptr);
      else if (isWaterLayer)
        MCtrl::PlayOneShot(audio->clip_Water, nullptr);
    }
    FriendsCharacterController* parent = myParent.Get();
    const bool ready = jumpCount == 0 && jumpButtonTimer <= 0;
    if ((grounded || (parent && parent->IsTopFeet())) && !isWaterLayer && !isClimbingLayer && ready) {
      myParent = nullptr;
      vy = jump.jumpVelocity * (accelWizard > 1 ? 2 * accelWizard : 1.0f);
      jumpCount = 1;
      jumpHeldTimer = 0;
      jumpButtonTimer = jump.jumpTimer;
    } else if (jumpCount == 1 && jump.canDoubleJump && !isClimbingLayer) {
      myParent = nullptr;
      jumpCount = 2;
      vy = jump.doubleJumpVelocity;
    } else if (isWaterLayer && ready) {
      myParent = nullptr;
      jumpCount = 1;
      vy = jump.jumpVelocity * 0.4f;
      jumpHeldTimer = 0;
      jumpButtonTimer = jump.jumpTimer * 1.3f;
    } else if (((isClimbingLayer && grounded) || (!isClimbingLayer && isClimbingGround)) && ready) {
      myParent = nullptr;
      jumpCount = 1;
      vy = jump.jumpVelocity * 0.35f * (accelWizard > 1 ? 1.4f * accelWizard : 1.0f);
      jumpHeldTimer = 0;
      jumpButtonTimer = jump.jumpTimer;
    }
    SetState(CharacterState::JUMPING);  // also when no jump started: the Jump event fires on every press
  } else if (characterInput->jumpButtonHeld && jumpHeldTimer < jump.jumpHeldTime && jumpCount == 1) {
    // The boost fades linearly over the first jumpHeldTime seconds of the jump.
    vy += jump.jumpFrameVelocity * delta * (jump.jumpHeldTime - jumpHeldTimer);
    jumpHeldTimer += delta;
  }
}

}  // namespace vel
