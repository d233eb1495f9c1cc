// What every asset check runs in: the assets folder mounted, every component type registered, the picture
// opened headless and the sound on SDL's dummy driver, as the game's own headless runs have them.
#include <gtest/gtest.h>

#include "app/component_catalog.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/video/video.h"

namespace vel::assets {
namespace {

class AssetEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    RegisterAllComponents();
    Audio::UseDummyDriver();
    ASSERT_TRUE(Video::Open({.width = 640, .height = 360, .headless = true}));
    ASSERT_TRUE(Audio::Open());
  }
  void TearDown() override {
    Audio::Close();
    Video::Close();
    Resources::UnmountAll();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new AssetEnvironment);

}  // namespace
}  // namespace vel::assets
