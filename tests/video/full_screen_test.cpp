#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/video/video.h"

namespace vel {
namespace {

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vel-fullscreen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
  }
  void TearDown() override {
    Video::Close();
    Screen::SetFullScreen(false);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

struct StartCase {
  const char* name;
  const char* stored;  // nullptr: nothing stored
  std::optional<bool> option;
  bool want;
  size_t warnings;
};

TEST_F(FullScreenTest, AStartOpensAsStoredUnlessTheCommandLineSaysOtherwise) {
  const StartCase cases[] = {
      {"nothing stored: a window", nullptr, std::nullopt, false, 0},
      {"stored full screen", "1", std::nullopt, true, 0},
      {"stored full screen, --windowed", "1", false, false, 0},
      {"stored window, --fullscreen", "0", true, true, 0},
      {"damaged: a window", "maybe", std::nullopt, false, 1},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    Settings::Reload();
    if (c.stored) Settings::SetString("video_fullscreen", c.stored);
    LogCapture log;
    ASSERT_TRUE(Video::Open({.width = 32, .height = 32, .headless = true, .fullScreen = c.option}));
    EXPECT_EQ(Video::IsFullScreen(), c.want);
    EXPECT_EQ(Screen::FullScreen(), c.want);
    EXPECT_EQ(log.Warnings().size(), c.warnings);
    Video::Close();
  }
}

TEST_F(FullScreenTest, ThePlayersChoiceIsStoredForTheNextStart) {
  ASSERT_TRUE(Video::Open({.width = 32, .height = 32, .headless = true}));
  Video::ToggleFullScreen();
  EXPECT_TRUE(Video::IsFullScreen());
  Settings::Reload();
  EXPECT_TRUE(Video::StoredFullScreen());
  Video::ChooseFullScreen(false);
  EXPECT_FALSE(Video::IsFullScreen());
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("video_fullscreen"), "0");
  Video::SetFullScreen(true);  // for this run only
  Settings::Reload();
  EXPECT_FALSE(Video::StoredFullScreen());
}

}  // namespace
}  // namespace vel
