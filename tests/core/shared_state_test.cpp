/*
 * Checks that the static game state in MCtrl returns to its defaults, first through its own reset
 * and then through the test helper that also resets Time and Input. Both tests disturb the state,
 * assert that it really changed, reset it and compare it with a fresh SharedGameState.
 */
#include "support/shared_state.h"

#include <gtest/gtest.h>

#include "core/m_ctrl.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel {
namespace {

// Every field away from its default, the five the old reset skipped among them.
void DisturbEveryField(GameObject* go) {
  MCtrl::padding = 1;
  MCtrl::inventoryTrf = go->transform();
  MCtrl::FriendsTrf = go->transform();
  MCtrl::targetHeightCollections = 2048;
  MCtrl::orthoSizeSpiteCollections = 8;
  MCtrl::unitsPerTarget = 3;
  MCtrl::defaultFontLineSpacing = 2;
  MCtrl::isNewFont = false;
  MCtrl::ScreenHeight = MCtrl::ScreenWidth = MCtrl::ScreenHeightUnSafe = 10;
  MCtrl::playerStartPos = {1, 2, 3};
  MCtrl::playerHeight = 4;
  MCtrl::EnteredKey = go;
  MCtrl::blueColor = MCtrl::defColor = MCtrl::selColor = MCtrl::overColor = {1, 0, 0, 1};
  MCtrl::skyStarLocPosXdef = 5;
  MCtrl::isGameStart = true;
  MCtrl::SetGamePause(true);
}

TEST(SharedStateTest, OneResetBringsBackEveryDefault) {
  World world;
  DisturbEveryField(world.CreateObject("held"));
  // Without this check the test would also pass if nothing had been disturbed.
  ASSERT_FALSE(MCtrl::SharedState() == SharedGameState{});
  MCtrl::ResetSharedState();
  EXPECT_TRUE(MCtrl::SharedState() == SharedGameState{});
  // The literal values pin the defaults themselves; the comparison above would still hold if a
  // default were changed by mistake.
  EXPECT_EQ(MCtrl::targetHeightCollections, 1024);
  EXPECT_EQ(MCtrl::orthoSizeSpiteCollections, 32);
  // 32 / 1024 * 2 = 0.0625. The float literal matters, as 32 / 1024 in integers is 0.
  EXPECT_EQ(MCtrl::unitsPerTarget, 32.0f / 1024 * 2);
  EXPECT_EQ(MCtrl::defaultFontLineSpacing, 1.5f);
  EXPECT_TRUE(MCtrl::isNewFont);
  EXPECT_FALSE(MCtrl::IsGamePause());
  EXPECT_EQ(MCtrl::EnteredKey, nullptr);
}

TEST(SharedStateTest, TheTestHelperResetsClockInputAndGameState) {
  World world;
  DisturbEveryField(world.CreateObject("held"));
  Time::BeginFrame(0.5, 0.5);
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.key = KeyCode::Space;
  Input::Queue(down);
  // A queued event counts only once a new input frame begins.
  Input::NewFrame();
  ASSERT_TRUE(Input::GetKey(KeyCode::Space));
  ASSERT_GT(Time::FrameCount(), 0);

  testing::ResetSharedState();
  EXPECT_TRUE(MCtrl::SharedState() == SharedGameState{});
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::GameSeconds(), 0);
  // No KeyUp was sent, so the reset itself has to let the key go.
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace vel
