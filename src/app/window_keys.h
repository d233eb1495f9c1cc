#pragma once
// The window's own keys for input that does not come through the window (a replay): F11 and
// Alt+Enter toggle full screen, F12 takes a screenshot, as the event pump does for the keyboard.
#include <functional>

#include "platform/core/input.h"

namespace vel {

class WindowKeys {
 public:
  WindowKeys();
  // Runs what `e` asks of the window; false when the game does not see it (the Return of Alt+Enter).
  bool Apply(const InputEvent& e);

  std::function<void()> onToggleFullScreen;
  std::function<void()> onScreenshot;

 private:
  bool altHeld_ = false;
};

}  // namespace vel
