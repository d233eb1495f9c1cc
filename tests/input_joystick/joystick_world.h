/*
 * Sets up and tears down the world that joystick tests run in, and gives them short ways to send
 * input. A test calls Build first, queues events with Touch, Mouse, Key or Stick, and then calls
 * Frames so that the next step takes them in. The axes, the button list and the camera link are
 * static, so each Build resets or sets them again.
 */
#pragma once
// A 1/60 s world with a game camera and the joystick under it, input fed through the input queue.
#include <gtest/gtest.h>

#include <memory>

#include "core/m_ctrl.h"
#include "input/mobile_joystick.h"
#include "menu/btn_helper.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"
#include "support/shared_state.h"

namespace vel::testing {

class JoystickWorld : public ::testing::Test {
 protected:
  JoystickWorld() { Log::SetConsoleEnabled(false); }
  ~JoystickWorld() override {
    // The world goes first, so the axes and the list end up empty whatever its components do while
    // being destroyed.
    world.reset();
    MobileJoystick::ResetAxes();
    BtnHelper::btnsList.clear();
  }

  // A fresh world and shared state. The camera at z -10 sees 10 units of height; the joystick sits
  // in front of it at z 0.
  void Build(int width, int height, bool portrait = false, bool layout = true, bool visuals = true) {
    world.reset();
    testing::ResetSharedState();
    MobileJoystick::ResetAxes();
    BtnHelper::btnsList.clear();
    world = std::make_unique<World>();
    Screen::SetSize(width, height);
    GameObject* camGo = world->CreateObject("Camera");
    camGo->transform()->SetLocalPosition({0, 0, -10});
    cam = camGo->AddComponent<Camera>();
    MCtrl::f_camera = cam;
    GameObject* joyGo = world->CreateObject("MobileJoystick", camGo->transform());
    joyGo->transform()->SetLocalPosition({0, 0, 10});
    // Without visuals this call does not set stick, jump or their sprites, so such a test must not
    // use them.
    if (visuals) {
      stick = world->CreateObject("Joystick", joyGo->transform())->transform();
      stick->SetLocalPosition({0, 0, -1});
      stickSprite = stick->gameObject()->AddComponent<Sprite>();
      jump = world->CreateObject("JumpButton", joyGo->transform())->transform();
      jump->SetLocalPosition({0, 0, -1});
      jumpSprite = jump->gameObject()->AddComponent<Sprite>();
    }
    // Added after the children, so they already exist when the joystick component is created. With
    // layout false, calling InitOnOrient is left to the test.
    joy = joyGo->AddComponent<MobileJoystick>();
    if (layout) joy->InitOnOrient(portrait);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  static void Touch(int finger, TouchPhase phase, Vector2 pos) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.fingerId = finger;
    e.phase = phase;
    e.position = pos;
    Input::Queue(e);
  }
  static void Mouse(InputEvent::Kind kind, Vector2 pos) {
    InputEvent e;
    e.kind = kind;
    e.button = 0;
    e.position = pos;
    Input::Queue(e);
  }
  static void Key(KeyCode key, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = key;
    Input::Queue(e);
  }
  static void Stick(Vector2 deflection) {
    InputEvent e;
    // The deflection travels in the position field; it is not a pixel.
    e.kind = InputEvent::Kind::Stick;
    e.position = deflection;
    Input::Queue(e);
  }
  // Where a screen pixel lands in the world, x and y.
  Vector2 WorldOf(Vector2 pixel) const {
    // With 10 units of height in view, a screen 600 pixels high has 60 pixels to one unit.
    Vector3 w = cam->ScreenToWorldPoint({pixel.x, pixel.y, 0});
    return {w.x, w.y};
  }
  static Vector2 XY(Vector3 v) { return {v.x, v.y}; }

  // Owns the objects that the raw pointers below refer to, so those are valid only until the next
  // Build or the destructor.
  std::unique_ptr<World> world;
  Camera* cam = nullptr;
  MobileJoystick* joy = nullptr;
  Transform* stick = nullptr;
  Transform* jump = nullptr;
  Sprite* stickSprite = nullptr;
  Sprite* jumpSprite = nullptr;
};

}  // namespace vel::testing
