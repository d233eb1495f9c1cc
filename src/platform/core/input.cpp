/*
 * Raw events become a state that holds still for a whole frame. Events gather in a queue, and the
 * per-frame step clears last frame's edges, ages the touches and then applies the queue in arrival
 * order; the getters only read the result. The state is static and has no lock, so queries answer
 * for the latest step until it runs again. Held keys, held buttons, the pointer and the stick
 * carry over between frames, while presses, releases and focus changes last one. Window sizes pass
 * through a clamp before they are stored.
 */
#include "platform/core/input.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/log.h"

namespace vel {
namespace {
struct KeyNameEntry {
  KeyCode key;
  const char* name;
};
// A key without an entry here is named "None" and cannot be looked up by name.
constexpr KeyNameEntry kKeyNames[] = {
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::W, "W"},
    {KeyCode::A, "A"},
    {KeyCode::S, "S"},
    {KeyCode::D, "D"},
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::Shift, "Shift"},
    {KeyCode::F1, "F1"},
    {KeyCode::PadB, "PadB"},
    {KeyCode::PadSelect, "PadSelect"},
    {KeyCode::V, "V"},
    {KeyCode::PadY, "PadY"},
};
int Index(KeyCode k) { return static_cast<int>(k); }
// The bound matches the three-element mouse arrays, so every button number is checked here before
// it indexes them.
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

// The match is exact, case included: "Space" is found, "space" gives None.
KeyCode KeyFromName(std::string_view name) {
  for (auto& e : kKeyNames)
    if (name == e.name) return e.key;
  return KeyCode::None;
}

const char* KeyName(KeyCode key) {
  for (auto& e : kKeyNames)
    if (e.key == key) return e.name;
  return "None";
}

// A failed lookup also returns Began, so only `ok` tells it from a real "began"; `ok` may be null.
TouchPhase TouchPhaseFromName(std::string_view name, bool* ok) {
  static constexpr std::pair<const char*, TouchPhase> kNames[] = {
      {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
      {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
      {"cancelled", TouchPhase::Canceled},    {"canceled", TouchPhase::Canceled}};
  for (auto& [n, p] : kNames)
    if (name == n) {
      if (ok) *ok = true;
      return p;
    }
  if (ok) *ok = false;
  return TouchPhase::Began;
}

bool Input::GetKey(KeyCode k) { return k != KeyCode::None && k < KeyCode::Count && held_[Index(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::None && k < KeyCode::Count && down_[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::None && k < KeyCode::Count && up_[Index(k)]; }

// An index out of range yields a default Touch, whose phase is Began and finger is 0, so callers
// must check TouchCount first.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int b) { return ValidButton(b) && mouseHeld_[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && mouseDown_[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && mouseUp_[b]; }

bool Input::AnyPressThisFrame() {
  for (bool d : down_)
    if (d) return true;
  for (bool d : mouseDown_)
    if (d) return true;
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void Input::NewFrame() {
  // held_ and mouseHeld_ are left alone, since they last until a release arrives.
  std::memset(down_, 0, sizeof(down_));
  std::memset(up_, 0, sizeof(up_));
  std::memset(mouseDown_, 0, sizeof(mouseDown_));
  std::memset(mouseUp_, 0, sizeof(mouseUp_));
  focusChanges_.clear();
  backgroundChanges_.clear();

  // Touches that ended last frame go; the others are stationary until an event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }

  auto queue = std::move(queue_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before it collects
  // the next frame's events.
  queue_.clear();
  for (const InputEvent& e : queue) {
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
        if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
        // Key repeats make no second press, because only a change from up to down counts. A key
        // pressed and released within one batch ends with down and up both true and held false, so
        // a quick tap is still seen.
        if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
        held_[Index(e.key)] = true;
        break;
      case InputEvent::Kind::KeyUp:
        if (e.key == KeyCode::None || e.key >= KeyCode::Count) break;
        // A release for a key not held is ignored, such as one that arrives after a focus loss
        // already let it go.
        if (held_[Index(e.key)]) up_[Index(e.key)] = true;
        held_[Index(e.key)] = false;
        break;
      case InputEvent::Kind::MouseDown:
        // An unknown button is dropped whole, its position included.
        if (!ValidButton(e.button)) break;
        mousePosition_ = e.position;
        if (!mouseHeld_[e.button]) mouseDown_[e.button] = true;
        mouseHeld_[e.button] = true;
        break;
      case InputEvent::Kind::MouseUp:
        if (!ValidButton(e.button)) break;
        mousePosition_ = e.position;
        if (mouseHeld_[e.button]) mouseUp_[e.button] = true;
        mouseHeld_[e.button] = false;
        break;
      case InputEvent::Kind::MouseMove:
        mousePosition_ = e.position;
        break;
      case InputEvent::Kind::Stick:
        // Each axis is clamped by itself, so a diagonal may be longer than 1. The value stays
        // until the next stick event or a focus loss.
        gamepadStick_ = glm::clamp(e.position, Vector2(-1.0f), Vector2(1.0f));
        break;
      case InputEvent::Kind::Resize: {
        int w = e.width, h = e.height;
        if (Screen::ClampSize(w, h))
          Log::Warning("Screen: a size of " + std::to_string(e.width) + " x " + std::to_string(e.height) +
                       " pixels is more than the renderer holds; " + std::to_string(w) + " x " +
                       std::to_string(h) + " is used");
        Screen::SetSize(w, h);
        break;
      }
      case InputEvent::Kind::Background:
        backgroundChanges_.push_back(e.focused);
        break;
      case InputEvent::Kind::Focus:
        focusChanges_.push_back(e.focused);
        if (!e.focused) {  // keys let go while away are never seen released
          // Must run before held_ is wiped, as it reads which keys to report as released.
          for (int i = 0; i < Index(KeyCode::Count); ++i)
            if (held_[i]) up_[i] = true;
          std::memset(held_, 0, sizeof(held_));
          gamepadStick_ = {0, 0};
        }
        break;
      case InputEvent::Kind::Touch: {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (it == touches_.end()) {
          if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) break;  // unknown finger
          touches_.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
          break;
        }
        // Moves within a frame add up: from (10, 10) through (14, 10) to (15, 12) gives a delta of
        // (5, 2). The old position is needed here, so it is overwritten only afterwards.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // Began stays Began for its first frame; an end always shows.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
          it->phase = e.phase;
        else if (e.phase == TouchPhase::Began)
          it->phase = TouchPhase::Began;
        else if (it->phase != TouchPhase::Began && e.phase == TouchPhase::Moved)
          it->phase = TouchPhase::Moved;
        break;
      }
    }
  }
}

// Events still queued are dropped too; the touch-support flag and the Screen values are kept.
void Input::Reset() {
  std::memset(held_, 0, sizeof(held_));
  std::memset(down_, 0, sizeof(down_));
  std::memset(up_, 0, sizeof(up_));
  std::memset(mouseHeld_, 0, sizeof(mouseHeld_));
  std::memset(mouseDown_, 0, sizeof(mouseDown_));
  std::memset(mouseUp_, 0, sizeof(mouseUp_));
  touches_.clear();
  queue_.clear();
  focusChanges_.clear();
  backgroundChanges_.clear();
  mousePosition_ = {0, 0};
  gamepadStick_ = {0, 0};
}

bool Screen::ClampSize(int& w, int& h) {
  const int w0 = w, h0 = h;
  w = std::max(w, 1);
  h = std::max(h, 1);
  // One factor for both sides, so the shape stays; a side never goes below one pixel.
  const double area = static_cast<double>(w) * h;
  // Scaling both sides by k scales the area by k squared, hence the root. For 20000 x 10000 the
  // side limit gives 0.8192 and the area limit about 0.2896, so the result is 5792 x 2896.
  const double k = std::min({1.0, static_cast<double>(kMaxSide) / w, static_cast<double>(kMaxSide) / h,
                             std::sqrt(static_cast<double>(kMaxPixels) / area)});
  if (k < 1) {
    // Truncation rounds down, which keeps the product within the pixel limit; max restores a thin
    // side that would become 0.
    w = std::max(1, static_cast<int>(w * k));
    h = std::max(1, static_cast<int>(h * k));
  }
  // Compared with the sizes passed in, so raising a zero or negative side to 1 also counts as a
  // change.
  return w != w0 || h != h0;
}

}  // namespace vel
