/*
 * Checks that losing the window focus pauses the game and the audio, and that the return lifts
 * only a pause the loss itself set. Holding tells whether FocusPause owns the current pause.
 */
#include "core/focus_pause.h"

#include <gtest/gtest.h>

#include "core/m_ctrl.h"
#include "platform/audio/audio.h"

namespace vel {
namespace {

struct FocusCase {
  const char* name;
  bool menuPauseBefore;  // the menu already holds the pause when the focus goes
  bool pausedAway, pausedBack;
};

TEST(FocusPauseTest, FocusLossPausesAndSilencesAndTheReturnUndoesOnlyItsOwnPause) {
  const FocusCase cases[] = {
      {"playing", false, true, false},
      {"menu open", true, true, true},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    FocusPause::Reset();
    MCtrl::SetGamePause(c.menuPauseBefore);
    FocusPause::OnFocus(false);
    EXPECT_EQ(MCtrl::IsGamePause(), c.pausedAway);
    EXPECT_TRUE(Audio::Paused());
    EXPECT_EQ(FocusPause::Holding(), !c.menuPauseBefore);
    // The game is already paused by now; taking that for the menu's pause would leave it paused
    // after the return.
    FocusPause::OnFocus(false);  // a second loss changes nothing
    EXPECT_EQ(FocusPause::Holding(), !c.menuPauseBefore);
    FocusPause::OnFocus(true);
    EXPECT_EQ(MCtrl::IsGamePause(), c.pausedBack);
    EXPECT_FALSE(Audio::Paused());
    EXPECT_FALSE(FocusPause::Holding());
  }
  MCtrl::SetGamePause(false);
}

}  // namespace
}  // namespace vel
