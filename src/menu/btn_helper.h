#pragma once
// A text button of the menu and of the speech bubble: a text view with a box collider. Buttons in the
// static touch list are driven by explicit touch checks that the joystick makes for every touch.
//
// Built so far: the touch list and its checks. Creating buttons with their labels, colours and the
// pointer moments of mouse-driven buttons come with the menu screens.
#include <functional>
#include <string>
#include <vector>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class BoxCollider;
class IBrellinText;

class BtnHelper : public MCtrl {
 public:
  // The touch list. Entries read as null once their button is destroyed.
  static inline std::vector<Ref<BtnHelper>> btnsList;

  Ref<BoxCollider> boxColl;
  bool isTouchEvent = false;  // in the touch list: pointer moments are ignored
  int touchId = -1;           // finger of the touch that began on the button; -1 = none
  bool isClick = false;
  std::function<void()> OnClick;
  std::function<void(const std::string&)> OnMseOver;

  static void Fields(FieldTable<BtnHelper>&) {}

  void OnCreate() override;

  void AddToTouchList();
  // `lpos` is a world point; only x and y count (z is taken from the collider's box).
  void CheckTouchBegin(Vector3 lpos, int touchId);
  void CheckTouchEnd(Vector3 lpos, int touchId);

  // Calls a check on every live button of the touch list; a click may change the list meanwhile.
  static void TouchBeginAll(Vector3 worldPoint, int touchId);
  static void TouchEndAll(Vector3 worldPoint, int touchId);

 private:
  bool Hit(Vector3 lpos) const;
};

}  // namespace vel
