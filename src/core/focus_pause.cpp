/*
 * Turns focus changes into the pause flag and the audio pause; `holding` marks a pause set here.
 */
#include "core/focus_pause.h"

#include "core/m_ctrl.h"
#include "platform/audio/audio.h"

namespace vel::FocusPause {
namespace {
bool holding = false;
}  // namespace

void OnFocus(bool focused) {
  if (!focused) {
    // A pause already set is not claimed, so regaining focus leaves it on.
    if (!MCtrl::IsGamePause()) {
      MCtrl::SetGamePause(true);
      holding = true;
    }
    Audio::SetPaused(true);
    return;
  }
  if (holding) {
    holding = false;
    MCtrl::SetGamePause(false);
  }
  Audio::SetPaused(false);
}

bool Holding() { return holding; }

void Reset() { holding = false; }

}  // namespace vel::FocusPause
