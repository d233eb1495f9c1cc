#pragma once
// A text button of the menu and of the speech bubble: a text view with a box collider. A button
// reacts to the pointer moments on its own collider (touches arrive as pointer moments too), or, once
// it is in the static touch list, only to the explicit touch checks the joystick makes for every touch.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class BoxCollider;
class IBrellinText;

// Hands the engine's click moment on as OnPointerClick, so that a component can keep a click callback
// in a field named OnClick.
class ClickMomentForwarder : public MCtrl {
 public:
  void OnClick() final { OnPointerClick(); }

 protected:
  virtual void OnPointerClick() {}
};

class BtnHelper : public ClickMomentForwarder {
 public:
  // The touch list. Entries read as null once their button is destroyed.
  static inline std::vector<Ref<BtnHelper>> btnsList;

  IBrellinText* tm = nullptr;  // the label; owned by this button's object
  Ref<BoxCollider> boxColl;
  bool isTouchEvent = false;  // in the touch list: pointer moments are ignored
  int touchId = -1;           // finger of the touch that began on the button; -1 = none
  bool isClick = false;
  std::function<void()> OnClick;
  // Stored for subscribers; the button never raises it itself.
  std::function<void(const std::string&)> OnMseOver;

  static void Fields(FieldTable<BtnHelper>&) {}

  // A labelled button named `nameBtn` under `parentTrf` at local position `lpos`: a UI text view
  // (container 15 x 3.8, font size 4 down to 1, empty text, the default button colour) with a box
  // collider. Set its text (which sizes the collider) and OnClick afterwards. Null, with the text
  // factory's warning, when the text template is missing.
  static BtnHelper* CreateBtn(Transform* parentTrf, std::string_view nameBtn, Vector3 lpos,
                              bool isAddToTouchList);

  // The label; the empty text without a text view. Setting it fits the collider to the label.
  std::u16string GetText() const;
  void SetText(std::u16string_view text);
  // The label's colour; opaque white without a text view.
  vel::Color GetColor() const;
  void SetColor(vel::Color color);
  // The label's text container; zero without a text view.
  Vector2 GetSise() const;
  // The smallest touch area (in the parent's units, each side): a short label's hit area grows to it
  // round the label's centre, so that a small finger finds it. Zero (the default) keeps the label's box.
  void SetMinTouchSize(Vector2 size);
  // The label's font size as the size search found it (the view's own reading is rounded to a whole
  // size, which may not fit); zero without a text view.
  float LabelSize() const;
  Vector2 MinTouchSize() const { return minTouch_; }

  void SubscriberOnMouse(std::function<void(const std::string&)> onMouseOver, std::function<void()> onClick);
  void ResetColor();

  void OnCreate() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  void AddToTouchList();
  // `lpos` is a world point; only x and y count (z is taken from the collider's box).
  void CheckTouchBegin(Vector3 lpos, int touchId);
  void CheckTouchEnd(Vector3 lpos, int touchId);

  // Calls a check on every live button of the touch list; a click may change the list meanwhile.
  static void TouchBeginAll(Vector3 worldPoint, int touchId);
  static void TouchEndAll(Vector3 worldPoint, int touchId);

 protected:
  void OnPointerClick() override;

 private:
  bool Hit(Vector3 lpos) const;
  void FitCollider();
  Vector2 minTouch_{0, 0};
};

}  // namespace vel
