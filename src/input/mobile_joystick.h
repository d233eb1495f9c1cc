#pragma once
// The on-screen joystick: a floating stick in the lower-left part of the screen and a jump button in
// the lower-right part. It turns touches (or, without a touch screen, the mouse and the keyboard) into
// two axes and a jump flag that the input adapter reads, forwards touches to the touch-list buttons,
// and handles the game's keys: take or throw a key friend, open the menu.
//
// Pixel positions come in two conventions: screen pixels (origin bottom left, as touches and the
// mouse report them) and top-left pixels (y' = screen height - y), in which the areas are kept.
#include <functional>
#include <optional>

#include "core/controls_size.h"
#include "core/m_ctrl.h"
#include "input/joystick_button.h"
#include "platform/core/field_table.h"

namespace vel {

class FriendsCharacterController;
class Renderer;

// Taking and throwing a key friend, as the joystick's keys and the adapter's tap call them; one
// place, so that tests can watch the calls.
struct KeyFriendCalls {
  static std::function<void(FriendsCharacterController&, float strength)> throwFriend;
  static std::function<void(FriendsCharacterController&)> pickUp;
};

class MobileJoystick : public MCtrl {
 public:
  Ref<Transform> joystickTrf;  // the stick's visual, child "Joystick"
  Ref<Transform> jumpButton;   // the jump button's visual, child "JumpButton"
  float MovementRange = 0;     // stick travel in pixels, set for each orientation
  // Every axis value is scaled by this: a full deflection walks, it never runs.
  float walkCoef = 0.7f;

  // Run-time state.
  JoystickButton moveTouch;
  JoystickButton jumpTouch;
  Vector3 joystickCentrePos{0.0f};
  Vector3 jumpBtnCentrePos{0.0f};
  Ref<Renderer> joyMat;
  Ref<Renderer> jumpMat;
  bool isTouchSupported = false;

  static inline bool isJump = false;
  static float GetAxisH() { return axisH; }
  static float GetAxisV() { return axisV; }
  static bool GetJump() { return isJump; }
  // Back to a fresh start (tests; a new process starts so anyway).
  static void ResetAxes();

  static void Fields(FieldTable<MobileJoystick>& t);

  void Init();
  // Areas, stick travel and rest positions for the screen as it is now; called on every layout.
  void InitOnOrient(bool isPortrait);
  // The hint: both controls pulse twice and settle faint.
  void DemoAnim();

  void OnCreate() override;
  void OnFrame() override;
  FrameOrder Order() const override { return FrameOrder::InputDevice; }

 private:
  void TouchFrame();
  void MouseAndKeysFrame(float& a, float& b);
  // Return or right Control, the arrows and W A S D (Shift runs), the gamepad's stick.
  void KeysFrame(float& a, float& b);
  // Space sets the jump flag until it is released.
  void SpaceFrame();
  void TakeOrThrowKeyFriend();
  void MobileButtonsCheck(Vector2 touchPos, int touchID);
  void MobileButtonStop(int touchID);
  void LetGoOfLostHolds();
  void UpdateVirtualAxes(float a, float b);
  // Screen pixel -> world point (x and y; false without a game camera).
  bool ScreenToWorld(Vector2 pixel, Vector3& out) const;
  // World point -> the local space of a visual's parent, keeping the visual's own z.
  bool ToVisualLocal(Transform* visual, Vector3 world, Vector3& out) const;
  float Aspect() const;

  void ApplyControlsSize();

  bool warnedMissingVisuals_ = false;
  ControlsSize::Step appliedSize_ = ControlsSize::Step::Medium;
  std::optional<Vector3> stickBaseScale_, jumpBaseScale_;

  static inline float axisH = 0;
  static inline float axisV = 0;
};

}  // namespace vel
