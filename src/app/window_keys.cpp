/*
 * Follows LeftAlt through the key events and fires the window callbacks on key presses, telling
 * the caller which events to pass on.
 */
#include "app/window_keys.h"

#include "platform/video/video.h"

namespace vel {

WindowKeys::WindowKeys() {
  onToggleFullScreen = [] { Video::ToggleFullScreen(); };
  onScreenshot = [] { Video::RequestScreenshot(); };
}

bool WindowKeys::Apply(const InputEvent& e) {
  const bool down = e.kind == InputEvent::Kind::KeyDown;
  if (!down && e.kind != InputEvent::Kind::KeyUp) return true;
  if (e.key == KeyCode::LeftAlt) altHeld_ = down;
  if (!down) return true;
  if (e.key == KeyCode::F11 || (e.key == KeyCode::Return && altHeld_)) {
    if (onToggleFullScreen) onToggleFullScreen();
    // F11 still reaches the game; Return pressed with Alt does not.
    return e.key != KeyCode::Return;
  }
  if (e.key == KeyCode::F12 && onScreenshot) onScreenshot();
  return true;
}

}  // namespace vel
