#pragma once
// Input as the game reads it each frame: keys, touches, the primary mouse button and the screen.
// Devices (SDL events) and replays feed it the same events; the world's input phase turns the events
// that arrived since the last frame into this frame's state.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace vel {

enum class KeyCode {
  None,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  W,
  A,
  S,
  D,
  Space,
  Return,
  RightControl,
  Escape,
  F11,
  F12,
  LeftAlt,
  Shift,  // either Shift key: with an arrow it runs
  F1,
  PadB,       // the gamepad's B, which also holds Return; menus read it as "back"
  PadSelect,  // the gamepad's Back / Select / View button
  V,          // says the friend's last line again
  PadY,       // the gamepad's Y: says the friend's last line again
  Count
};

// "Left", "Space", "RightControl", ... as replays and the README name them; KeyCode::None if unknown.
KeyCode KeyFromName(std::string_view name);
const char* KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
TouchPhase TouchPhaseFromName(std::string_view name, bool* ok);

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};       // pixels, origin at the bottom left
  Vector2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class ScreenOrientation { Portrait, LandscapeLeft };

// What a device's sensors say. Desktops and headless runs report Unknown: the game then reads the
// window's shape (Screen::Orientation).
enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown
};

struct InputEvent {
  // Background: the app goes to the background (focused false) or comes back (true), as a phone's
  // activity does; the focus changes that come with it are Focus events of their own.
  enum class Kind { KeyDown, KeyUp, Touch, MouseDown, MouseUp, MouseMove, Resize, Focus, Stick, Background };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0.0f};  // pixels, origin at the bottom left; for Stick the deflection
  int button = 0;
  int width = 0, height = 0;
  bool focused = true;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  static int TouchCount() { return static_cast<int>(touches_.size()); }
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches() { return touches_; }
  static bool TouchSupported() { return touchSupported_; }

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition() { return mousePosition_; }
  // A gamepad's left stick past its dead zone: x right and y up, each -1..1; (0, 0) when centred.
  static Vector2 GamepadStick() { return gamepadStick_; }

  // Feeding.
  static void Queue(const InputEvent& e) { queue_.push_back(e); }
  // The events queued for the coming frame (a recorder reads them), and dropping them (a replay in a
  // window plays its own input, not the devices').
  static const std::vector<InputEvent>& Queued() { return queue_; }
  static void DropQueued() { queue_.clear(); }
  // Applies the queued events: this frame's keys, buttons and touches.
  static void NewFrame();
  static void Reset();
  static void SetTouchSupported(bool v) { touchSupported_ = v; }
  // Focus changes seen in the last NewFrame (the world passes them to components).
  static const std::vector<bool>& FocusChanges() { return focusChanges_; }
  // Going to the background (false) and coming back (true), seen in the last NewFrame.
  static const std::vector<bool>& BackgroundChanges() { return backgroundChanges_; }
  // Whether the last NewFrame saw a finger touch down, a mouse button pressed or a key pressed.
  static bool AnyPressThisFrame();

 private:
  static inline bool held_[static_cast<int>(KeyCode::Count)] = {};
  static inline bool down_[static_cast<int>(KeyCode::Count)] = {};
  static inline bool up_[static_cast<int>(KeyCode::Count)] = {};
  static inline bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  static inline Vector2 mousePosition_{0.0f};
  static inline Vector2 gamepadStick_{0.0f};
  static inline std::vector<Touch> touches_;
  static inline std::vector<InputEvent> queue_;
  static inline std::vector<bool> focusChanges_;
  static inline std::vector<bool> backgroundChanges_;
  static inline bool touchSupported_ = false;
};

class Screen {
 public:
  // The largest picture the renderer holds: SDL's side limit, and a memory bound (64 MiB of pixels)
  // for the offscreen picture.
  static constexpr int kMaxSide = 16384;
  static constexpr long long kMaxPixels = 4096LL * 4096LL;
  // Brings a size inside those limits, keeping its shape as far as it can; true when it changed.
  static bool ClampSize(int& w, int& h);

  static int Width() { return width_; }
  static int Height() { return height_; }
  // Derived from the window's aspect on desktop: portrait when taller than wide.
  static ScreenOrientation Orientation() {
    return height_ > width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
  }
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static DeviceOrientation Device() { return device_; }
  // The platform layer (and tests) report the device's orientation.
  static void SetDevice(DeviceOrientation o) { device_ = o; }
  static bool FullScreen() { return fullScreen_; }
  // The window layer applies it; headless runs only remember it.
  static void SetFullScreen(bool v) { fullScreen_ = v; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline bool fullScreen_ = false;
  static inline DeviceOrientation device_ = DeviceOrientation::Unknown;
};

}  // namespace vel
