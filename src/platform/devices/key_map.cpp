/*
 * Maps SDL key, button and axis numbers to the game's keys and stick values, keeping no state
 * between calls. The look-ups return KeyCode::None for whatever they do not list, which the event
 * pump treats as nothing to hold. Raw axis numbers pass through AxisValue first; the two stick
 * functions then apply the same dead zone test to the pair, one giving held arrows and the other
 * an analogue push.
 */
#include "platform/devices/key_map.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace vel::KeyMap {

KeyCode FromScancode(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Escape;  // Android's back key
    case SDL_SCANCODE_V:
      return KeyCode::V;
    case SDL_SCANCODE_F1:
      return KeyCode::F1;
    case SDL_SCANCODE_F11:
      return KeyCode::F11;
    case SDL_SCANCODE_F12:
      return KeyCode::F12;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::Shift;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return KeyCode::LeftAlt;
    default:
      return KeyCode::None;
  }
}

KeyCode FromGamepadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::Escape;
    default:
      return KeyCode::None;
  }
}

KeyCode PadOwnKey(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_BACK:
      return KeyCode::PadSelect;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::PadY;
    default:
      return KeyCode::None;
  }
}

float AxisValue(int raw) {
  // The negative side has one step more, so each side has its own divisor: -32768 gives exactly -1
  // and 32767 exactly 1. The clamp below only matters for numbers outside that range.
  float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
  return v < -1 ? -1 : (v > 1 ? 1 : v);
}

StickArrows FromStick(float x, float y, float deadZone) {
  // A round dead zone, then eight directions: an arrow is held when the push leans more than
  // 22.5 degrees its way, so a diagonal holds two arrows.
  StickArrows a;
  float r = std::sqrt(x * x + y * y);
  // The test for zero protects the divisions by r when the caller passes a dead zone of 0.
  if (r < deadZone || r == 0) return a;
  constexpr float kLean = 0.38268343f;  // sin 22.5 degrees
  // Dividing by r leaves only the direction. (0.8, 0.3) has y / r of about 0.35 and holds right
  // alone; (0.6, 0.6) has 0.71 on both axes and holds right and down.
  a.left = x / r < -kLean;
  a.right = x / r > kLean;
  a.up = y / r < -kLean;
  a.down = y / r > kLean;
  return a;
}

Vector2 StickDeflection(float x, float y, float deadZone) {
  float r = std::sqrt(x * x + y * y);
  if (r < deadZone || r == 0) return {0, 0};
  // With a dead zone of 0.35, a push of 0.6 gives 0.25 / 0.65, about 0.38. A corner such as (1, 1)
  // has r of 1.41, so the cap keeps the result at length 1. The dead zone must stay below 1.
  float push = std::min(1.0f, (r - deadZone) / (1.0f - deadZone));
  return {x / r * push, -y / r * push};
}

}  // namespace vel::KeyMap
