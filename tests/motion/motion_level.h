#pragma once
// Small levels built in code: ground, walls, one-way platforms, water, ladders, a player with probes
// and friends, in a real world stepped at 60 frames a second.
#include <memory>
#include <vector>

#include "app/component_catalog.h"
#include "body/character_settings.h"
#include "body/motion_links.h"
#include "core/m_ctrl.h"
#include "friends/friends_character_controller.h"
#include "friends/health_handler.h"
#include "input/raycast_character_input.h"
#include "motion/raycast_character_controller.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel::testing {

// Layers of the test levels; the friends' defaults (ground 0, climb 8, no-pass 9, ignore 2) agree.
constexpr int kGround = 0;
constexpr int kWater = 4;
constexpr int kClimb = 8;
constexpr int kNoPass = 9;
constexpr int kPlayerLayer = 10;
constexpr int kOneWay = 11;
constexpr float kDt = 1.0f / 60.0f;
// The player's box is 0.8 x 1.6; standing on ground whose top is at 0 puts its centre at 0.8.
constexpr float kHalfHeight = 0.8f;
constexpr float kHalfWidth = 0.4f;

class MotionLevel {
 public:
  MotionLevel() {
    RegisterAllComponents();
    HealthHandler::ResetShared();
  }
  ~MotionLevel() {
    MotionLinks::isCameraDebugMode = nullptr;
    HealthHandler::ResetShared();
  }

  template <class T>
  static T* Add(GameObject* go) {
    return static_cast<T*>(go->Attach(std::make_unique<T>(), false));
  }

  // A box by its centre and size.
  GameObject* Box(const char* name, Vector3 center, Vector3 size, int layer, bool trigger = false,
                  bool isStatic = true) {
    GameObject* go = world.CreateObject(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(center);
    auto* box = Add<BoxCollider>(go);
    box->size = {size.x, size.y, 1};
    box->isTrigger = trigger;
    box->isStatic = isStatic;
    go->RunCreation();
    return go;
  }
  // Solid ground from x0 to x1 whose top lies at `top`.
  GameObject* Ground(float x0, float x1, float top, int layer = kGround) {
    return Box("ground", {(x0 + x1) / 2, top - 0.5f, 0}, {x1 - x0, 1, 1}, layer);
  }
  GameObject* Wall(float x, float y0, float y1) {
    return Box("wall", {x, (y0 + y1) / 2, 0}, {1, y1 - y0, 1}, kGround);
  }

  // The player, centred at `pos`, with three feet, two head and four side probes and a trigger box.
  RaycastCharacterController* Player(Vector3 pos, bool withProbes = true) {
    GameObject* go = world.CreateObject("Player");
    go->tag = "Player";
    go->SetLayer(kPlayerLayer);
    go->transform()->SetPosition(pos);
    auto* box = Add<BoxCollider>(go);
    box->size = {2 * kHalfWidth + 0.1f, 2 * kHalfHeight, 1};  // the contact box reaches past the probes
    box->isTrigger = true;
    input = Add<RaycastCharacterInput>(go);
    player = Add<RaycastCharacterController>(go);
    player->characterInput = input;
    player->backgroundLayer = kGround;
    player->passThroughLayer = kOneWay;
    player->passWaterLayer = kWater;
    player->climableLayer = kClimb;
    if (withProbes) {
      for (float dx : {-0.3f, 0.0f, 0.3f})
        player->feetColliders.push_back(Probe({dx, 0, 0}, kHalfHeight, RC_Direction::DOWN));
      for (float dx : {-0.3f, 0.3f})
        player->headColliders.push_back(Probe({dx, 0, 0}, kHalfHeight, RC_Direction::UP));
      for (float dy : {-0.5f, 0.5f}) {
        player->sideColliders.push_back(Probe({0, dy, 0}, kHalfWidth, RC_Direction::LEFT));
        player->sideColliders.push_back(Probe({0, dy, 0}, kHalfWidth, RC_Direction::RIGHT));
      }
    }
    go->RunCreation();
    return player;
  }

  // A friend of 0.8 x 0.8 with left, right, up and down probes.
  FriendsCharacterController* Friend(const char* name, Vector3 pos, float walkSpeed, bool locked = false,
                                     bool vertical = false, bool gravity = true) {
    GameObject* go = world.CreateObject(name);
    go->tag = "Friend";
    go->transform()->SetPosition(pos);
    auto* box = Add<BoxCollider>(go);
    box->size = {0.8f, 0.8f, 1};
    box->isTrigger = true;
    auto* settings = Add<CharacterSettings>(go);
    settings->isLocked = locked;
    auto* f = Add<FriendsCharacterController>(go);
    f->movement.walkSpeed = walkSpeed;
    f->movement.isVertical = vertical;
    f->isGravity = gravity;
    for (auto d : {RC_Direction::LEFT, RC_Direction::RIGHT, RC_Direction::UP, RC_Direction::DOWN})
      f->sideColliders.push_back(Probe({0, 0, 0}, 0.4f, d));
    go->RunCreation();
    return f;
  }

  static RaycastCollider Probe(Vector3 offset, float distance, RC_Direction d) {
    RaycastCollider p;
    p.offset = offset;
    p.distance = distance;
    p.direction = d;
    return p;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // One frame with the jump button going down.
  void PressJump() {
    input->jumpButtonDown = true;
    input->jumpButtonHeld = true;
    world.Step(kDt);
    input->jumpButtonDown = false;
    input->jumpButtonHeld = false;
  }
  Vector3 PlayerPos() const { return player->transform()->Position(); }

  World world;
  RaycastCharacterController* player = nullptr;
  RaycastCharacterInput* input = nullptr;
};

}  // namespace vel::testing
