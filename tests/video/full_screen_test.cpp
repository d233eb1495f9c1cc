/*
 * Opens a headless video and checks who decides between window and full screen: a command line
 * option first, then the stored setting, then the game's own request. Settings live in a temporary
 * directory, and reloading them stands for a new start of the program. The settings, the screen
 * request and the video are shared by the whole process, so they are reset between cases and
 * tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/video/video.h"

namespace vel {
namespace {

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's settings.
    dir = std::filesystem::temp_directory_path() / ("vel-fullscreen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
  }
  void TearDown() override {
    Video::Close();
    // The request outlives Close, so it is withdrawn here or the next test would start with it.
    Screen::SetFullScreen(false);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

struct StartCase {
  const char* name;
  const char* stored;  // nullptr: nothing stored
  // Empty when the command line says nothing, which differs from false: false forces a window even
  // over a stored "1".
  std::optional<bool> option;
  bool gameAsks;  // the game asks for full screen once it runs
  bool want;
  size_t warnings;
};

TEST_F(FullScreenTest, TheCommandLineThenTheStoredChoiceThenTheGameDecide) {
  const StartCase cases[] = {
      {"nothing said: a window", nullptr, std::nullopt, false, false, 0},
      {"only the game asks", nullptr, std::nullopt, true, true, 0},
      {"stored window, the game asks", "0", std::nullopt, true, false, 0},
      {"stored full screen", "1", std::nullopt, false, true, 0},
      {"stored full screen, --windowed", "1", false, true, false, 0},
      {"stored window, --fullscreen", "0", true, false, true, 0},
      {"damaged: as if nothing were stored", "maybe", std::nullopt, true, true, 1},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    // Deleting the directory is not enough, since values already read stay in memory until Reload.
    Settings::Reload();
    Screen::SetFullScreen(false);
    if (c.stored) Settings::SetString("video_fullscreen", c.stored);
    // Capturing starts before Open so that a warning about the damaged value "maybe" is counted
    // wherever it is raised.
    LogCapture log;
    ASSERT_TRUE(Video::Open({.width = 32, .height = 32, .headless = true, .fullScreen = c.option}));
    World world;
    // The game asks only after Open, so a stored "0" has to hold against a later request; the
    // result is read after one drawn scene.
    Screen::SetFullScreen(c.gameAsks);
    Video::DrawScene(world);
    EXPECT_EQ(Video::IsFullScreen(), c.want);
    EXPECT_EQ(log.Warnings().size(), c.warnings);
    Video::Close();
  }
}

TEST_F(FullScreenTest, ThePlayersChoiceIsStoredForTheNextStart) {
  ASSERT_TRUE(Video::Open({.width = 32, .height = 32, .headless = true}));
  Video::ToggleFullScreen();
  EXPECT_TRUE(Video::IsFullScreen());
  // Dropping the values in memory proves that the choice reached the disk.
  Settings::Reload();
  EXPECT_TRUE(Video::StoredFullScreen());
  Video::ChooseFullScreen(false);
  EXPECT_FALSE(Video::IsFullScreen());
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("video_fullscreen"), "0");
  Video::SetFullScreen(true);  // for this run only
  Settings::Reload();
  // The stored "0" from ChooseFullScreen survives, although the video was just set to full screen.
  EXPECT_FALSE(Video::StoredFullScreen());
}

}  // namespace
}  // namespace vel
