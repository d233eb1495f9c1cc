/*
 * Keeps the game paused and silent through focus loss and time in the background, using two flags:
 * one records that the pause flag was set here, the other blocks release until a press. OnFocus
 * and OnBackground both pause through Hold; LetGo runs from OnFocus while no press is awaited,
 * otherwise from OnFramePresses.
 */
#include "core/focus_pause.h"

#include <vector>

#include "core/m_ctrl.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/settings.h"

namespace vel::FocusPause {
namespace {
bool holding = false;
bool waitingForPress = false;
std::vector<std::function<void()>>& Listeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}

void Hold() {
  // A pause that is already set is not claimed, so LetGo will not clear it; a second Hold in a row
  // leaves an earlier claim as it is.
  if (!MCtrl::IsGamePause()) {
    MCtrl::SetGamePause(true);
    holding = true;
  }
  Audio::SetPaused(true);
}

void LetGo() {
  if (holding) {
    holding = false;
    MCtrl::SetGamePause(false);
  }
  Audio::SetPaused(false);
}
}  // namespace

void OnFocus(bool focused) {
  if (!focused) {
    Hold();
    return;
  }
  if (!waitingForPress) LetGo();
}

void OnBackground(bool foreground) {
  if (foreground) return;  // still waiting for the first press
  Hold();
  if (!waitingForPress) Log::Info("Velmira: in the background; paused until a touch after coming back");
  waitingForPress = true;
  Settings::Save();
  for (const auto& listener : Listeners()) listener();
}

void OnFramePresses(bool pressed) {
  if (!waitingForPress || !pressed) return;
  waitingForPress = false;
  LetGo();
}

bool Holding() { return holding; }

bool WaitingForPress() { return waitingForPress; }

void AddBackgroundListener(std::function<void()> listener) { Listeners().push_back(std::move(listener)); }

void Reset() {
  holding = false;
  waitingForPress = false;
  Listeners().clear();
}

}  // namespace vel::FocusPause
