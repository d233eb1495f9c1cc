/*
 * Runs tables of raw SDL scancodes, controller buttons and stick readings through the static
 * KeyMap functions and compares the key codes and vectors that come out. The inputs are constants
 * and plain numbers, so no window or device is needed. Controller buttons go through two separate
 * maps, one giving keys that the keyboard also has and one giving the pad's own codes. The stick
 * is read in two ways as well, as four on/off arrows and as a vector with a length.
 */
#include "platform/devices/key_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace vel {
namespace {

// A scancode names a key's place and not its letter, so W, A, S and D keep their positions on
// other keyboard layouts. Several keys may share a code, as both Enters and both Shifts do. Left
// and right Control are told apart: only the right one has a code. The -5 row requires None for a
// number outside SDL's range.
TEST(KeyMapTest, KeyboardKeysByPlace) {
  const std::pair<int, KeyCode> cases[] = {
      {SDL_SCANCODE_UP, KeyCode::UpArrow},
      {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
      {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
      {SDL_SCANCODE_W, KeyCode::W},
      {SDL_SCANCODE_A, KeyCode::A},
      {SDL_SCANCODE_S, KeyCode::S},
      {SDL_SCANCODE_D, KeyCode::D},
      {SDL_SCANCODE_SPACE, KeyCode::Space},
      {SDL_SCANCODE_RETURN, KeyCode::Return},
      {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
      {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
      {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
      {SDL_SCANCODE_F1, KeyCode::F1},
      {SDL_SCANCODE_V, KeyCode::V},
      {SDL_SCANCODE_F11, KeyCode::F11},
      {SDL_SCANCODE_F12, KeyCode::F12},
      {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
      {SDL_SCANCODE_LSHIFT, KeyCode::Shift},
      {SDL_SCANCODE_RSHIFT, KeyCode::Shift},
      {SDL_SCANCODE_LCTRL, KeyCode::None},
      {SDL_SCANCODE_Q, KeyCode::None},
      {-5, KeyCode::None},
  };
  for (auto [scancode, key] : cases) EXPECT_EQ(KeyMap::FromScancode(scancode), key) << scancode;
}

// SDL's invalid button is -1, so this lookup too must take a negative number and answer None.
TEST(KeyMapTest, GamepadButtons) {
  const std::pair<int, KeyCode> cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
      {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
      {SDL_CONTROLLER_BUTTON_B, KeyCode::Return},
      {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
      {SDL_CONTROLLER_BUTTON_X, KeyCode::None},
      {SDL_CONTROLLER_BUTTON_BACK, KeyCode::None},
      {SDL_CONTROLLER_BUTTON_INVALID, KeyCode::None},
  };
  for (auto [button, key] : cases) EXPECT_EQ(KeyMap::FromGamepadButton(button), key) << button;
}

// A button may have a code in both maps: B is Return in FromGamepadButton and PadB here. Back has
// only its own code, PadSelect, while A and Start have only the shared one.
TEST(KeyMapTest, GamepadButtonsOwnKeys) {
  const std::pair<int, KeyCode> cases[] = {
      {SDL_CONTROLLER_BUTTON_B, KeyCode::PadB},       {SDL_CONTROLLER_BUTTON_BACK, KeyCode::PadSelect},
      {SDL_CONTROLLER_BUTTON_Y, KeyCode::PadY},       {SDL_CONTROLLER_BUTTON_A, KeyCode::None},
      {SDL_CONTROLLER_BUTTON_START, KeyCode::None},   {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::None},
      {SDL_CONTROLLER_BUTTON_INVALID, KeyCode::None},
  };
  for (auto [button, key] : cases) EXPECT_EQ(KeyMap::PadOwnKey(button), key) << button;
}

// The dead zone goes by the length of the push and not by each axis: (0.2, 0.2) is about 0.28 long
// and gives nothing, (0.3, 0.3) is about 0.42 long and gives two arrows. Beyond it the angle
// decides: (0.9, 0.2) is some 12 degrees off the horizontal and stays a plain right.
TEST(KeyMapTest, StickDeadZoneAndEightDirections) {
  using A = KeyMap::StickArrows;
  struct Case {
    float x, y;
    // The flags stand in the order left, right, up, down.
    A arrows;
  };
  const Case cases[] = {
      {0, 0, {}},
      {0.3f, 0, {}},     // inside the dead zone
      {0.2f, 0.2f, {}},  // diagonal, still inside
      {0.5f, 0, {false, true, false, false}},
      {-1, 0, {true, false, false, false}},
      {0, -0.8f, {false, false, true, false}},  // SDL's y grows downward: negative is up
      {0, 0.8f, {false, false, false, true}},
      {0.3f, 0.3f, {false, true, false, true}},  // both axes under the zone, the push beyond it
      {-0.7f, -0.7f, {true, false, true, false}},
      {0.9f, 0.2f, {false, true, false, false}},  // leaning right: no down yet
  };
  for (const Case& c : cases) EXPECT_EQ(KeyMap::FromStick(c.x, c.y), c.arrows) << c.x << "," << c.y;
}

TEST(KeyMapTest, StickDeflectionStartsAtTheDeadZoneAndPointsUp) {
  struct Case {
    float x, y;
    Vector2 want;
  };
  // Rows built from dz follow a change of the constant, but those with 0.3 and 0.5 need it to stay
  // between these two.
  const float dz = KeyMap::kStickDeadZone;
  const Case cases[] = {
      {0, 0, {0, 0}},
      {0.3f, 0, {0, 0}},  // inside the dead zone
      {dz, 0, {0, 0}},    // its edge
      {1, 0, {1, 0}},
      {-1, 0, {-1, 0}},
      {0, -1, {0, 1}},  // SDL's y grows downward
      {(1 + dz) / 2, 0, {0.5f, 0}},
      {0, 0.5f, {0, -(0.5f - dz) / (1 - dz)}},
      {0.8f, 0.8f, {0.70710677f, -0.70710677f}},  // a corner past full travel is cut to 1
  };
  // Along one axis the length is (push - dz) / (1 - dz), so it grows from 0 at the edge without a
  // jump. Halfway between dz and 1 this gives 0.5. The corner (0.8, 0.8) is about 1.13 long and is
  // cut to length 1, or 0.7071 on each axis.
  for (const Case& c : cases) {
    Vector2 got = KeyMap::StickDeflection(c.x, c.y);
    EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.x << "," << c.y;
    EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.x << "," << c.y;
  }
}

// The 16-bit range is lopsided: dividing both ends by 32767 would put the low one just past -1,
// and dividing by 32768 would leave the high one just short of 1. Both ends must come out exact.
TEST(KeyMapTest, AxisValuesSpanMinusOneToOne) {
  EXPECT_FLOAT_EQ(KeyMap::AxisValue(-32768), -1);
  EXPECT_FLOAT_EQ(KeyMap::AxisValue(32767), 1);
  EXPECT_FLOAT_EQ(KeyMap::AxisValue(0), 0);
  // The wider tolerance accepts either divisor, since 16384 / 32767 is slightly more than a half.
  EXPECT_NEAR(KeyMap::AxisValue(16384), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace vel
