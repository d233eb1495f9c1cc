#pragma once
// Turns SDL events into the InputEvents that vel::Input reads: keys, the primary mouse button and
// motion, touches, window resize and focus, gamepads (hot-plugged, mapped onto the same keys), quit.
// Alt+Enter and F11 ask for full screen, F12 for a screenshot.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace vel {

class World;

class EventPump {
 public:
  EventPump();
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Hooks Pump() on the world's input phase (removed again on destruction).
  void Attach(World& world);
  // Reads every pending SDL event and queues what it means.
  void Pump();
  // Translates one event: queues its InputEvents and runs its actions. Returns what it queued.
  std::vector<InputEvent> Handle(const SDL_Event& event);

  // What the window keys and a resize do; by default they go to the video layer.
  std::function<void()> onToggleFullScreen;
  std::function<void()> onScreenshot;
  std::function<void()> onResized;

  int GamepadCount() const { return static_cast<int>(pads_.size()); }

 private:
  // Who holds a game key: the keyboard, a pad's buttons or a pad's stick. A key is down while anyone holds
  // it.
  enum Holder : uint32_t { kKeyboard = 1, kPadButtons = 2, kPadStick = 4 };
  void Hold(KeyCode key, Holder who, bool held, std::vector<InputEvent>& out);
  void ReleaseAll(Holder who, std::vector<InputEvent>& out);
  int SmallFingerId(int64_t sdlFinger, bool allocate);
  Vector2 ToBottomLeft(float x, float y, uint32_t windowId) const;
  void HandleTouch(const SDL_Event& e, std::vector<InputEvent>& out);
  void HandleWindow(const SDL_Event& e, std::vector<InputEvent>& out);
  void HandlePad(const SDL_Event& e, std::vector<InputEvent>& out);
  // Focus lost (also minimised, or sent to the background) or back.
  void FocusChanged(bool focused, std::vector<InputEvent>& out);

  World* world_ = nullptr;
  int hook_ = 0;
  uint32_t holders_[static_cast<int>(KeyCode::Count)] = {};
  std::map<int64_t, int> fingers_;                // SDL finger id -> the small id the game sees
  std::map<int32_t, _SDL_GameController*> pads_;  // by joystick instance id
  void QueueStick(Vector2 deflection, std::vector<InputEvent>& out);
  bool focused_ = true;
  float stickX_ = 0, stickY_ = 0;
  Vector2 stickSent_{0.0f};  // the deflection last queued
};

}  // namespace vel
