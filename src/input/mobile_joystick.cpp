#include "input/mobile_joystick.h"

#include <algorithm>
#include <cstdio>

#include "body/character_settings.h"
#include "core/controls_size.h"
#include "friends/friends_character_controller.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/tween/tweens.h"
#include "platform/video/camera.h"
#include "platform/video/renderable.h"

namespace vel {
namespace {

// Seven significant digits, trailing zeros dropped: 115.2, not 115.200005.
std::string FormatFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%.7g", static_cast<double>(v));
  return buf;
}

bool IsTouchPlatform() { return Application::IsAndroid() || Application::PlatformName() == "iOS"; }

float ScreenH() { return static_cast<float>(Screen::Height()); }

}  // namespace

std::function<void(FriendsCharacterController&, float)> KeyFriendCalls::throwFriend =
    [](FriendsCharacterController& f, float strength) { f.Throw(strength); };
std::function<void(FriendsCharacterController&)> KeyFriendCalls::pickUp = [](FriendsCharacterController& f) {
  f.PickUpToInventory();
};

void MobileJoystick::Fields(FieldTable<MobileJoystick>& t) {
  t.Add("joystickTrf", &MobileJoystick::joystickTrf);
  t.Add("jumpButton", &MobileJoystick::jumpButton);
  t.Add("MovementRange", &MobileJoystick::MovementRange);
  t.Add("walkCoef", &MobileJoystick::walkCoef);
}

void MobileJoystick::ResetAxes() {
  axisH = 0;
  axisV = 0;
  isJump = false;
}

void MobileJoystick::OnCreate() {
  if (!joystickTrf) Init();
}

void MobileJoystick::Init() {
  Transform* t = transform();
  joystickTrf = t->Find("Joystick");
  jumpButton = t->Find("JumpButton");
  if ((!joystickTrf || !jumpButton) && !warnedMissingVisuals_) {  // once, not on every layout
    warnedMissingVisuals_ = true;
    if (!joystickTrf) Log::Warning("MobileJoystick: no child \"Joystick\" under " + ObjectPath(gameObject()));
    if (!jumpButton)
      Log::Warning("MobileJoystick: no child \"JumpButton\" under " + ObjectPath(gameObject()));
  }
}

float MobileJoystick::Aspect() const {
  if (Camera* cam = MCtrl::f_camera.Get()) return cam->Aspect();
  return static_cast<float>(Screen::Width()) / ScreenH();
}

bool MobileJoystick::ScreenToWorld(Vector2 pixel, Vector3& out) const {
  Camera* cam = MCtrl::f_camera.Get();
  if (!cam) return false;
  Vector3 w = cam->ScreenToWorldPoint(Vector3(pixel, 0));
  out = Vector3(w.x, w.y, 0);
  return true;
}

// The visuals are children of the joystick object; positions are taken in their parent's space.
bool MobileJoystick::ToVisualLocal(Transform* visual, Vector3 world, Vector3& out) const {
  if (!visual) return false;
  Transform* parent = visual->Parent() ? visual->Parent() : transform();
  Vector3 local = parent->InverseTransformPoint(world);
  out = Vector3(local.x, local.y, visual->LocalPosition().z);
  return true;
}

void MobileJoystick::InitOnOrient(bool isPortrait) {
  if (!joystickTrf || !jumpButton) Init();
  const float screenW = static_cast<float>(Screen::Width());
  const float screenH = ScreenH();
  const float h = 0.37f * screenH;
  const float w = (isPortrait ? 0.7f : 0.6f) * screenW;

  moveTouch.defaultArea = {0, screenH - h, w, h};
  MovementRange = Aspect() < 1.7f ? w * 0.2f : w * 0.1f;
  Log::Info(MCtrl::yCyan("********* MovementRange = " + FormatFloat(MovementRange)));

  Vector3 world;
  if (Transform* stick = joystickTrf.Get()) {
    if (ScreenToWorld({w / 2, h / 2}, world) && ToVisualLocal(stick, world, joystickCentrePos))
      Tweens::MoveLocal(stick, joystickCentrePos, 0.1f);
    joyMat = stick->gameObject()->GetComponentInChildren<Renderer>(true);
  }

  jumpTouch.defaultArea = {w, screenH - h, screenW - w, h};
  if (Transform* jump = jumpButton.Get()) {
    const float areaW = jumpTouch.defaultArea.width;
    if (ScreenToWorld({screenW - areaW / 2, h / 2}, world) && ToVisualLocal(jump, world, jumpBtnCentrePos))
      Tweens::MoveLocal(jump, jumpBtnCentrePos, 0.1f);
    jumpMat = jump->gameObject()->GetComponentInChildren<Renderer>(true);
  }

  if (!MCtrl::IsGamePause()) DemoAnim();
}

void MobileJoystick::DemoAnim() {
  JoystickFades::Pulse(joyMat.Get(), 0.1f);
  JoystickFades::Pulse(jumpMat.Get(), 0.2f);
}

// The parents' choice of control size scales the two visuals (their areas stay as they are).
void MobileJoystick::ApplyControlsSize() {
  const ControlsSize::Step step = ControlsSize::Current();
  if (step == appliedSize_) return;
  appliedSize_ = step;
  const float k = ControlsSize::Scale(step);
  auto apply = [k](Transform* t, std::optional<Vector3>& base) {
    if (!t) return;
    if (!base) base = t->LocalScale();
    t->SetLocalScale(*base * k);
  };
  apply(joystickTrf.Get(), stickBaseScale_);
  apply(jumpButton.Get(), jumpBaseScale_);
}

void MobileJoystick::OnFrame() {
  ApplyControlsSize();  // a look only: it runs in the pause too, while the menu is open
  if (MCtrl::IsGamePause()) return;
  LetGoOfLostHolds();
  float a = 0, b = 0;
  if (!isTouchSupported && Input::TouchCount() > 0) isTouchSupported = true;

  if (IsTouchPlatform() || isTouchSupported) {
    TouchFrame();
    // A touch-screen laptop keeps its keyboard and gamepad: they steer whenever no finger holds a
    // control, so one poke at the screen does not take them away.
    if (!moveTouch.isActive && !jumpTouch.isActive) {
      KeysFrame(a, b);
      SpaceFrame();
    }
  } else {
    MouseAndKeysFrame(a, b);
  }

  const float screenH = ScreenH();
  if (moveTouch.isActive) {
    Vector2& origin = moveTouch.touchOffset;
    const float dx = moveTouch.currentTouchPos.x - origin.x;
    const float dy = (screenH - origin.y) - moveTouch.currentTouchPos.y;  // > 0: finger below the origin
    Vector3 world, local;
    if (ScreenToWorld({origin.x + dx, screenH - origin.y - dy}, world) &&
        ToVisualLocal(joystickTrf.Get(), world, local))
      joystickTrf->SetLocalPosition(local);
    const float range = MovementRange;
    a = std::clamp(dx, -range, range) * walkCoef;
    b = -std::clamp(dy, -range, range) * walkCoef;
    // The origin follows a finger that goes beyond the range, so a reversal answers at once.
    if (dx > range) origin.x += dx - range;
    if (dx < -range) origin.x += dx + range;
    if (dy > range) origin.y += dy - range;
    if (dy < -range) origin.y += dy + range;
  }
  if (jumpTouch.isActive) {
    Vector3 world, local;
    if (ScreenToWorld({jumpTouch.touchOffset.x, screenH - jumpTouch.touchOffset.y}, world) &&
        ToVisualLocal(jumpButton.Get(), world, local))
      jumpButton->SetLocalPosition(local);
  }
  UpdateVirtualAxes(a, b);

  if (Input::GetKey(KeyCode::Escape))
    if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->Show(true);
}

void MobileJoystick::TouchFrame() {
  const float screenH = ScreenH();
  const std::vector<Touch> touches = Input::Touches();
  for (const Touch& touch : touches) {
    const int id = touch.fingerId;
    Vector3 worldPoint;
    const bool hasWorld = ScreenToWorld(touch.position, worldPoint);
    switch (touch.phase) {
      case TouchPhase::Began:
        if (hasWorld) BtnHelper::TouchBeginAll(worldPoint, id);
        MobileButtonsCheck({touch.position.x, screenH - touch.position.y}, id);
        if (moveTouch.IsHeldBy(id)) moveTouch.currentTouchPos = touch.position;
        if (jumpTouch.IsHeldBy(id)) jumpTouch.currentTouchPos = touch.position;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (moveTouch.IsHeldBy(id)) moveTouch.currentTouchPos = touch.position;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        MobileButtonStop(id);
        if (hasWorld) BtnHelper::TouchEndAll(worldPoint, id);
        break;
    }
  }
}

void MobileJoystick::MouseAndKeysFrame(float& a, float& b) {
  const Vector2 mouse = Input::MousePosition();
  Vector3 worldPoint;
  const bool hasWorld = ScreenToWorld(mouse, worldPoint);
  if (Input::GetMouseButtonDown(0)) {
    MobileButtonsCheck({mouse.x, ScreenH() - mouse.y}, -1);
    if (hasWorld) BtnHelper::TouchBeginAll(worldPoint, 0);
  }
  if (Input::GetMouseButtonUp(0)) {
    MobileButtonStop(-1);
    if (hasWorld) BtnHelper::TouchEndAll(worldPoint, 0);
  }
  // Checked apart from the press above, so the press frame already steers from screen pixels.
  if (Input::GetMouseButton(0))
    moveTouch.currentTouchPos = mouse;
  else
    KeysFrame(a, b);
  SpaceFrame();
}

void MobileJoystick::KeysFrame(float& a, float& b) {
  if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::RightControl)) && MCtrl::playerChSet)
    TakeOrThrowKeyFriend();
  // Shift with an arrow is a full deflection: the player runs.
  const float step = MovementRange * (Input::GetKey(KeyCode::Shift) ? 1.0f : walkCoef);
  if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A))
    a = -step;
  else if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D))
    a = step;
  if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S))
    b = -step;
  else if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W))
    b = step;
  // A gamepad's stick steers by how far it is pushed, as a finger on the stick would, but up to a
  // full deflection: a light push walks slowly, a full one runs.
  if (const Vector2 pad = Input::GamepadStick(); pad != Vector2(0.0f)) {
    a = pad.x * MovementRange;
    b = pad.y * MovementRange;
  }
}

void MobileJoystick::SpaceFrame() {
  if (Input::GetKeyDown(KeyCode::Space))
    isJump = true;
  else if (Input::GetKeyUp(KeyCode::Space))
    isJump = false;
}

void MobileJoystick::TakeOrThrowKeyFriend() {
  CharacterSettings* player = MCtrl::playerChSet.Get();
  if (!player) return;
  if (Transform* carried = player->key.Get()) {
    if (auto* friendCtrl = carried->gameObject()->GetComponent<FriendsCharacterController>())
      KeyFriendCalls::throwFriend(*friendCtrl, 3);
  } else if (GameObject* touched = MCtrl::EnteredKey.Get()) {
    if (auto* friendCtrl = touched->GetComponent<FriendsCharacterController>())
      KeyFriendCalls::pickUp(*friendCtrl);
  }
}

void MobileJoystick::MobileButtonsCheck(Vector2 touchPos, int touchID) {
  if (moveTouch.AreaContains(touchPos)) {
    if (moveTouch.IsFree() || moveTouch.IsHeldBy(touchID)) {
      if (Transform* stick = joystickTrf.Get()) Tweens::Kill(stick);
      moveTouch.gliding = false;  // the same finger back on the stick keeps it
      JoystickFades::FadeAfterKill(joyMat.Get(), 1, 0.2f);
    }
    if (moveTouch.IsFree()) moveTouch.Grab(touchPos, touchID);
  }
  if (jumpTouch.AreaContains(touchPos) && jumpTouch.IsFree()) {
    jumpTouch.Grab(touchPos, touchID);
    JoystickFades::FadeAfterKill(jumpMat.Get(), 1, 0.1f);
    isJump = true;
  }
}

void MobileJoystick::MobileButtonStop(int touchID) {
  if (moveTouch.IsHeldBy(touchID)) {
    moveTouch.gliding = true;
    // The stick stays held (the axes keep the last offset) until it is back at rest.
    Ref<MobileJoystick> self(this);
    auto release = [self] {
      MobileJoystick* j = self.Get();
      if (!j) return;
      j->moveTouch.Free();
      JoystickFades::FadeAfterKill(j->joyMat.Get(), 0.1f, 0.2f);
    };
    if (Transform* stick = joystickTrf.Get()) {
      Tweens::Kill(stick);
      Tweens::MoveLocal(stick, joystickCentrePos, 0.2f).OnComplete(release);
    } else {
      release();
    }
  }
  if (jumpTouch.IsHeldBy(touchID)) {
    jumpTouch.Free();
    JoystickFades::FadeAfterKill(jumpMat.Get(), 0.1f, 0.1f);
    isJump = false;
  }
}

// A finger lifted while the game was paused, or the mouse button let go in a frame that only looked
// at fingers, was never seen ending: the control it holds lets go now, as at the end of a touch, so
// the keys and new fingers steer again instead of a stick that stays pushed.
void MobileJoystick::LetGoOfLostHolds() {
  auto stillDown = [](int id) {
    if (id < 0) return Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);  // an up is seen below
    for (const Touch& t : Input::Touches())
      if (t.fingerId == id) return true;
    return false;
  };
  if (moveTouch.isActive && !moveTouch.gliding && !stillDown(moveTouch.touchID))
    MobileButtonStop(moveTouch.touchID);
  if (jumpTouch.isActive && !stillDown(jumpTouch.touchID)) MobileButtonStop(jumpTouch.touchID);
}

void MobileJoystick::UpdateVirtualAxes(float a, float b) {
  if (MovementRange == 0) {
    axisH = a;
    axisV = b;
    return;
  }
  axisH = a / MovementRange;
  axisV = b / MovementRange;
}

}  // namespace vel
