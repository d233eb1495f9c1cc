#pragma once
// What the friends ask of the follow camera, which stands a floor above them: it binds these when it
// is created. Unbound, the inventory frame is left as it is and debug mode reads false.
#include <functional>

namespace vel {

struct CameraLinks {
  // FollowCamera::ShowInventory: shows or hides the inventory slot's frame.
  static inline std::function<void(bool)> showInventory;

  static void ShowInventory(bool value) {
    if (showInventory) showInventory(value);
  }
};

}  // namespace vel
