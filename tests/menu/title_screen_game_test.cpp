// The shipped game scene left on its title screen for ten minutes, in-process and undrawn: the
// snowfall and the parade keep running, and every copy they make removes itself again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/component_catalog.h"
#include "core/m_ctrl.h"
#include "menu/main_menu.h"
#include "platform/base/log.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vel {
namespace {

constexpr float kFrame = 1.0f / 60;

class TitleScreenGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    RegisterAllComponents();
    MCtrl::ResetSharedState();
    Time::Reset();
    Input::Reset();
    Screen::SetSize(640, 360);
    world = std::make_unique<World>();
    ASSERT_TRUE(world->LoadScene("Scenes/Game.json"));
  }
  void TearDown() override {
    world.reset();
    MCtrl::ResetSharedState();
    Screen::SetSize(1280, 720);
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += kFrame) world->Step(kFrame);
  }
  // Objects in the whole scene under `root`, itself included.
  static size_t Count(const Transform* root) {
    size_t n = 1;
    for (const Transform* c : root->Children()) n += Count(c);
    return n;
  }
  std::unique_ptr<World> world;
};

TEST_F(TitleScreenGameTest, TenMinutesOfSnowAndParadeLeaveNoObjectsBehind) {
  Seconds(0.5f);
  GameObject* menu = world->FindPath("Main Camera/MainMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->ActiveSelf());
  const Transform* demo = menu->transform()->Find("Demo");
  ASSERT_NE(demo, nullptr);
  const size_t outsideDemo = world->ObjectCount() - Count(demo);
  // At most one snowflake starts per 0.7 s and falls at most 17 s (25 at once); one walker starts
  // every 10 s and walks at most 10 legs of 17 s (18 at once). "Demo" also holds the toy.
  const size_t mostCopies = 1 + 25 + 18;
  size_t most = 0, walkers = 0;
  for (int minute = 1; minute <= 10; ++minute) {
    SCOPED_TRACE(minute);
    Seconds(60);
    EXPECT_EQ(world->ObjectCount() - Count(demo), outsideDemo);
    EXPECT_LE(demo->Children().size(), mostCopies);
    most = std::max(most, demo->Children().size());
    walkers = std::max<size_t>(
        walkers, std::count_if(demo->Children().begin(), demo->Children().end(), [](const Transform* c) {
          return c->gameObject()->name != "toy" && c->gameObject()->name != "toy(Clone)";
        }));
  }
  RecordProperty("objects_outside_demo", static_cast<int>(outsideDemo));
  RecordProperty("most_demo_children", static_cast<int>(most));
  RecordProperty("most_walkers", static_cast<int>(walkers));
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_GT(walkers, 5u);        // the parade did run
  EXPECT_GT(most, walkers + 3);  // and so did the snow
}

}  // namespace
}  // namespace vel
