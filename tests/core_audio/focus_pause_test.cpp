/*
 * Calls the focus and background handlers by hand and reads back the game pause, the audio pause
 * and whether FocusPause holds the pause itself. These are static and shared by the whole process,
 * so each pass starts with a Reset and sets the menu's pause, and each test clears that pause at
 * its end. A plain focus loss is undone by the focus coming back, while a trip to the background
 * is undone only by a press.
 */
#include "core/focus_pause.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/m_ctrl.h"
#include "platform/audio/audio.h"
#include "platform/core/settings.h"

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
    // Holding is true only if the focus loss itself took the pause. With the menu open the game
    // was paused already, so there is nothing of its own to give back.
    EXPECT_EQ(FocusPause::Holding(), !c.menuPauseBefore);
    FocusPause::OnFocus(false);  // a second loss changes nothing
    EXPECT_EQ(FocusPause::Holding(), !c.menuPauseBefore);
    FocusPause::OnFocus(true);
    EXPECT_EQ(MCtrl::IsGamePause(), c.pausedBack);
    EXPECT_FALSE(Audio::Paused());
    EXPECT_FALSE(FocusPause::Holding());
  }
  MCtrl::SetGamePause(false);
}

// Going to the background writes the settings and tells the listeners; back in the foreground the game
// waits, paused and silent, for the first press, even when the focus returns first.
TEST(FocusPauseTest, TheBackgroundSavesAndTheReturnWaitsForATouch) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on side by side out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("vel-background-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Settings::SetDirectory(dir.string());
  for (bool menuOpen : {false, true}) {
    SCOPED_TRACE(menuOpen ? "menu open" : "playing");
    FocusPause::Reset();
    MCtrl::SetGamePause(menuOpen);
    int told = 0;
    FocusPause::AddBackgroundListener([&] { ++told; });
    // Each pass writes a different value, so the second cannot succeed on the file left by the
    // first.
    Settings::SetString("background_test", menuOpen ? "menu" : "play");
    FocusPause::OnFocus(false);
    FocusPause::OnBackground(false);
    EXPECT_TRUE(MCtrl::IsGamePause());
    EXPECT_TRUE(Audio::Paused());
    EXPECT_EQ(told, 1);
    std::stringstream written;
    // Read from the disk and not through Settings, which could answer from memory even if nothing
    // had been saved.
    written << std::ifstream(dir / "settings.json").rdbuf();
    EXPECT_NE(written.str().find(menuOpen ? "\"menu\"" : "\"play\""), std::string::npos) << written.str();

    FocusPause::OnBackground(true);
    FocusPause::OnFocus(true);
    // A frame without a press must leave the wait as it is, though the focus is back.
    FocusPause::OnFramePresses(false);
    EXPECT_TRUE(MCtrl::IsGamePause()) << "nothing moves before she looks";
    EXPECT_TRUE(Audio::Paused());
    EXPECT_TRUE(FocusPause::WaitingForPress());
    FocusPause::OnFramePresses(true);
    EXPECT_FALSE(FocusPause::WaitingForPress());
    EXPECT_EQ(MCtrl::IsGamePause(), menuOpen) << "the menu's own pause stays";
    EXPECT_FALSE(Audio::Paused());
    FocusPause::OnFramePresses(true);  // later presses change nothing
    // Still 1, so neither the return nor the presses call the listener again.
    EXPECT_EQ(told, 1);
  }
  FocusPause::Reset();
  MCtrl::SetGamePause(false);
  Settings::DeleteKey("background_test");
  Settings::SetDirectory("");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vel
