/*
 * Translates SDL's event queue into the input events the game reads, once per frame on the world's
 * input phase. Each SDL event goes through Handle, which gathers the results in one list, passes
 * them to Input::Queue in that order and returns them; quitting, full screen and screenshots are
 * direct calls that add nothing to the list. Keys are tracked by holder bits, so a key shared by
 * keyboard, pad buttons and stick goes down with its first holder and up with its last. Held keys,
 * finger ids and the stick position persist between events, and a loss of focus clears them.
 */
#include "platform/devices/event_pump.h"

#include <SDL.h>

#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/world.h"
#include "platform/devices/key_map.h"
#include "platform/video/video.h"

namespace vel {
namespace {

InputEvent KeyEvent(KeyCode key, bool down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  e.key = key;
  return e;
}

// Window size in pixels: the renderer's output when the window has one (high-DPI screens differ).
void PixelSize(SDL_Window* window, int& w, int& h) {
  // Falls back to the window's own size when it has no renderer or the query fails. With a null
  // window w and h keep what the caller put there, so callers set a default first.
  if (SDL_Renderer* r = window ? SDL_GetRenderer(window) : nullptr;
      r && SDL_GetRendererOutputSize(r, &w, &h) == 0)
    return;
  if (window) SDL_GetWindowSize(window, &w, &h);
}

}  // namespace

namespace {

InputEvent BackgroundEvent(bool foreground) {
  InputEvent ie;
  ie.kind = InputEvent::Kind::Background;
  // The flag carries the direction: false on the way to the background, true on the way back.
  ie.focused = foreground;
  return ie;
}

}  // namespace

// The three callbacks get defaults that a caller may replace or empty, since each is tested before
// it is called. The controller subsystem is started only if it is not running yet, and a failure
// is just logged: the pump then works without pads.
EventPump::EventPump() {
  // Android's back button reaches the game as a key (the menu's Escape) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  onToggleFullScreen = [] { Video::ToggleFullScreen(); };
  onScreenshot = [] { Video::RequestScreenshot(); };
  onResized = [] { Video::WindowResized(); };
  if (!(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER) &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Info(std::string("Input: no gamepad support (") + SDL_GetError() + ")");
  Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
  // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events, like later ones.
}

// The hook's lambda holds this pump's pointer, so it has to go before the pump does. An attached
// world must therefore still be alive here.
EventPump::~EventPump() {
  if (world_) world_->RemoveHook(hook_);
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Attaching again moves the pump: the old hook is removed first, while world_ still names the
// world that its id belongs to.
void EventPump::Attach(World& world) {
  if (world_) world_->RemoveHook(hook_);
  world_ = &world;
  hook_ = world.AddHook(FramePhase::Input, [this] { Pump(); });
}

void EventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

// Sets or clears one holder's bit and queues an event only when the whole mask moves between zero
// and non-zero. With Space held by the keyboard (1), a pad's A makes the mask 3 silently; letting
// go of the keyboard leaves 2, still down, and KeyUp comes once A is released.
void EventPump::Hold(KeyCode key, Holder who, bool held, std::vector<InputEvent>& out) {
  if (key == KeyCode::None) return;
  uint32_t& h = holders_[static_cast<int>(key)];
  uint32_t before = h;
  h = held ? (h | who) : (h & ~static_cast<uint32_t>(who));
  if (before == 0 && h != 0) out.push_back(KeyEvent(key, true));
  if (before != 0 && h == 0) out.push_back(KeyEvent(key, false));
}

// Keys this holder does not have are unaffected, and a key that another holder still has stays
// down without an event.
void EventPump::ReleaseAll(Holder who, std::vector<InputEvent>& out) {
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) Hold(static_cast<KeyCode>(k), who, false, out);
}

// Returns the finger's small id, giving it one if allocate is set, or -1 for an unknown finger
// otherwise. With 0 and 1 on the screen, lifting 0 frees that id for the next finger while the
// other keeps 1.
int EventPump::SmallFingerId(int64_t sdlFinger, bool allocate) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The smallest id no finger on the screen uses, as touch screens number fingers.
  auto used = [this](int v) {
    for (auto& [f, small] : fingers_)
      if (small == v) return true;
    return false;
  };
  int id = 0;
  while (used(id)) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

Vector2 EventPump::ToBottomLeft(float x, float y, uint32_t windowId) const {
  // Window coordinates (top left) to pixels (bottom left).
  float sx = 1, sy = 1;
  int h = Screen::Height();
  if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    PixelSize(window, pw, ph);
    // An 800 by 600 window drawn at 1600 by 1200 pixels has a scale of 2, so the point (100, 100)
    // becomes (200, 1000). If a size is zero the scale stays 1 with the screen's height, which
    // also avoids dividing by zero.
    if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
      sx = static_cast<float>(pw) / ww;
      sy = static_cast<float>(ph) / wh;
      h = ph;
    }
  }
  return {x * sx, static_cast<float>(h) - y * sy};
}

std::vector<InputEvent> EventPump::Handle(const SDL_Event& e) {
  std::vector<InputEvent> out;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Application::Quit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Scancode sc = e.key.keysym.scancode;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Window keys act on the first press only, so holding F11 does not flip the mode back and
      // forth. F11 and F12 still go on to Hold as game keys.
      if (down && !e.key.repeat) {
        if ((sc == SDL_SCANCODE_RETURN && alt) || sc == SDL_SCANCODE_F11) {
          if (onToggleFullScreen) onToggleFullScreen();
          if (sc == SDL_SCANCODE_RETURN) break;  // Alt+Enter is not the game's Return
        }
        if (sc == SDL_SCANCODE_F12 && onScreenshot) onScreenshot();
      }
      if (down && e.key.repeat) break;
      // The release that follows Alt+Enter arrives here too; as that press was not recorded, Hold
      // finds no bit to clear and queues nothing.
      Hold(KeyMap::FromScancode(sc), kKeyboard, down, out);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;  // the primary button only
      InputEvent ie;
      ie.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      ie.button = 0;
      ie.position =
          ToBottomLeft(static_cast<float>(e.button.x), static_cast<float>(e.button.y), e.button.windowID);
      out.push_back(ie);
      break;
    }
    case SDL_MOUSEMOTION: {
      InputEvent ie;
      ie.kind = InputEvent::Kind::MouseMove;
      ie.position =
          ToBottomLeft(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), e.motion.windowID);
      out.push_back(ie);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleTouch(e, out);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e, out);
      break;
    case SDL_APP_WILLENTERBACKGROUND:  // Android and iOS: the activity pauses
      // Focus goes first, so touches are cancelled before the Background event. That event is sent
      // even when the focus was already lost and FocusChanged adds nothing.
      FocusChanged(false, out);
      out.push_back(BackgroundEvent(false));
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      FocusChanged(true, out);
      out.push_back(BackgroundEvent(true));
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandlePad(e, out);
      break;
    default:
      break;
  }
  // Queued only once the event is fully translated, so FocusChanged reads Input's touches before
  // this event's own results are handed over.
  for (const InputEvent& ie : out) Input::Queue(ie);
  return out;
}

void EventPump::HandleTouch(const SDL_Event& e, std::vector<InputEvent>& out) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  InputEvent ie;
  ie.kind = InputEvent::Kind::Touch;
  bool began = e.type == SDL_FINGERDOWN;
  int id = SmallFingerId(f.fingerId, began);
  if (id < 0) return;              // motion or lift of a finger we never saw go down
  Input::SetTouchSupported(true);  // some systems list a touch screen only once it is touched
  ie.fingerId = id;
  ie.phase = began ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
  // SDL gives 0..1 from the top left of the touched window.
  int w = Screen::Width(), h = Screen::Height();
  if (SDL_Window* window = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr) PixelSize(window, w, h);
  // The vertical share is flipped: a touch at 0.25 from the top of a window 1000 pixels high lands
  // at 750 from the bottom.
  ie.position = {f.x * static_cast<float>(w), (1.0f - f.y) * static_cast<float>(h)};
  // The id was copied above, so the Ended event still carries it; from here on a new finger may
  // take it.
  if (e.type == SDL_FINGERUP) fingers_.erase(f.fingerId);
  out.push_back(ie);
}

void EventPump::HandleWindow(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      if (onResized) onResized();
      InputEvent ie;
      ie.kind = InputEvent::Kind::Resize;
      ie.width = e.window.data1;
      ie.height = e.window.data2;
      // The event's own numbers are in window units, so they are replaced by pixels, the unit of
      // the pointer positions, when the window can be found.
      if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) PixelSize(window, ie.width, ie.height);
      out.push_back(ie);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      FocusChanged(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED, out);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:  // some window managers keep the focus on a minimised window
      FocusChanged(false, out);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      // A restored window need not have the focus, so its flag is checked; without it, the focus
      // returns with a later FOCUS_GAINED.
      if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID);
          window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS))
        FocusChanged(true, out);
      break;
    default:
      break;
  }
}

void EventPump::FocusChanged(bool focused, std::vector<InputEvent>& out) {
  if (focused == focused_) return;  // minimised, then the focus lost as well: one change
  focused_ = focused;
  if (!focused) {
    // Fingers on the screen when the game loses focus will never be seen lifted.
    for (auto& [sdlId, id] : fingers_) {
      InputEvent t;
      t.kind = InputEvent::Kind::Touch;
      t.fingerId = id;
      t.phase = TouchPhase::Canceled;
      // The cancel is placed where Input last saw the finger; if Input does not list it, the
      // position keeps its default.
      for (const Touch& touch : Input::Touches())
        if (touch.fingerId == id) t.position = touch.position;
      out.push_back(t);
    }
    fingers_.clear();
    // Input lets every key go on focus loss; the holders follow.
    for (uint32_t& h : holders_) h = 0;
    stickX_ = stickY_ = 0;
    stickSent_ = {0, 0};  // Input centres the stick on focus loss too
  }
  InputEvent ie;
  ie.kind = InputEvent::Kind::Focus;
  ie.focused = focused;
  out.push_back(ie);
}

void EventPump::QueueStick(Vector2 deflection, std::vector<InputEvent>& out) {
  // Movement inside the dead zone keeps giving (0, 0), so comparing with the last value sent
  // avoids a stream of identical events.
  if (deflection == stickSent_) return;
  stickSent_ = deflection;
  InputEvent ie;
  ie.kind = InputEvent::Kind::Stick;
  ie.position = deflection;
  out.push_back(ie);
}

void EventPump::HandlePad(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);  // device index here
      if (!pad) {
        Log::Warning(std::string("Input: a gamepad cannot be opened: ") + SDL_GetError());
        break;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // SDL counts references: opening an open pad again returns the same handle, and this close
      // drops only the extra reference.
      if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open (added twice at start-up)
        break;
      }
      pads_[id] = pad;
      const char* name = SDL_GameControllerName(pad);
      Log::Info(std::string("Input: gamepad connected: ") + (name ? name : "unnamed"));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);  // instance id here
      if (it == pads_.end()) break;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      // Holder bits do not tell pads apart, so they are cleared only when the last pad goes.
      if (pads_.empty()) {  // nothing can let go of what the pads held
        ReleaseAll(kPadButtons, out);
        ReleaseAll(kPadStick, out);
        stickX_ = stickY_ = 0;
        QueueStick({0, 0}, out);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // One button can hold two keys: B holds both Return and PadB, while Y holds only PadY.
      // Unmapped buttons give None, which Hold ignores.
      Hold(KeyMap::FromGamepadButton(e.cbutton.button), kPadButtons, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      Hold(KeyMap::PadOwnKey(e.cbutton.button), kPadButtons, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // Each event carries one axis, so the other keeps its last value and the arrows are worked
      // out from both.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stickX_ = KeyMap::AxisValue(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        stickY_ = KeyMap::AxisValue(e.caxis.value);
      else
        break;
      KeyMap::StickArrows a = KeyMap::FromStick(stickX_, stickY_);
      // All four states are passed each time and Hold filters out what did not change: moving from
      // right to down-right queues only the Down arrow.
      Hold(KeyCode::LeftArrow, kPadStick, a.left, out);
      Hold(KeyCode::RightArrow, kPadStick, a.right, out);
      Hold(KeyCode::UpArrow, kPadStick, a.up, out);
      Hold(KeyCode::DownArrow, kPadStick, a.down, out);
      QueueStick(KeyMap::StickDeflection(stickX_, stickY_), out);
      break;
    }
    default:
      break;
  }
}

}  // namespace vel
