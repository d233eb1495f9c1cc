#pragma once
// Which game key a keyboard key or a gamepad control stands for. Pure functions over SDL's numbers,
// so the mapping is tested without a device.
#include "platform/core/input.h"

namespace vel::KeyMap {

// From an SDL scancode (the key's place on the keyboard, so W A S D work on any layout).
KeyCode FromScancode(int scancode);

// From an SDL_GameControllerButton: d-pad = arrows, A = Space, B = Return, Start = Escape.
KeyCode FromGamepadButton(int button);
// The key a gamepad button holds besides the game key above, so that a menu can tell the pad from the
// keyboard: B = PadB (back, while Return still switches in play), Back/Select = PadSelect.
KeyCode PadOwnKey(int button);

// Stick deflection below this share of full travel counts as centred.
constexpr float kStickDeadZone = 0.35f;

// The arrows a stick position holds: x and y in -1..1 as SDL reports them (y down is positive).
struct StickArrows {
  bool left = false, right = false, up = false, down = false;
  bool operator==(const StickArrows&) const = default;
};
StickArrows FromStick(float x, float y, float deadZone = kStickDeadZone);
// The stick as the game's axes read it: (0, 0) inside the round dead zone, beyond it the push rescaled
// so that the edge of the dead zone is 0 and full travel is 1; y turned to point up.
Vector2 StickDeflection(float x, float y, float deadZone = kStickDeadZone);
// SDL axis value (-32768..32767) to -1..1.
float AxisValue(int raw);

}  // namespace vel::KeyMap
