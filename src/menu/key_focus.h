#pragma once
// The keyboard's and the gamepad's way through a screen's buttons: one of them has the focus, shown by
// a bar behind it and a brighter label. The screen decides which keys move it and which press it.
#include <vector>

#include "platform/core/object.h"

namespace vel {

class BtnHelper;
class GameObject;
class Transform;

class KeyFocus {
 public:
  // A new screen: its buttons in focus order, the first one focused; the bar goes under `root`.
  void Reset(Transform* root, std::vector<Ref<BtnHelper>> buttons);
  void Clear();

  // One step back or on (negative or positive), stopping at the ends.
  void Move(int step);
  void Set(int index);
  int Index() const { return index_; }
  int Count() const { return static_cast<int>(buttons_.size()); }
  BtnHelper* Current() const;
  // The focused button of `button` (a click moves the focus there); false if it is not on the screen.
  bool Follow(const BtnHelper* button);
  // Lays the bar under the focused button again and colours the labels (after a text or size changed).
  void Show();

 private:
  std::vector<Ref<BtnHelper>> buttons_;
  int index_ = 0;
  Ref<GameObject> bar_;
};

}  // namespace vel
