#pragma once
// A world over the game's assets with the text, video, view and menu components registered and the
// shared button colours set as the game sets them.
#include <gtest/gtest.h>

#include "core/m_ctrl.h"
#include "menu/btn_helper.h"
#include "menu/register_components.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/video/register_components.h"
#include "text/register_components.h"
#include "text/utext_create.h"
#include "view/register_components.h"

namespace vel {

class MenuWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::UnmountAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    ComponentRegistry::Instance().Add<BoxCollider>();
    RegisterVideoComponents();
    RegisterTextComponents();
    RegisterViewComponents();
    RegisterMenuComponents();
    UTextCreate::isSTM = false;
    MCtrl::isNewFont = true;
    MCtrl::defColor = MCtrl::HexToColor("#8482ff");
    MCtrl::overColor = MCtrl::HexToColor("#ff8000");
    MCtrl::blueColor = MCtrl::HexToColor("000080");
    MCtrl::selColor = {0, 1, 1, 1};
    BtnHelper::btnsList.clear();
    parent = world.CreateObject("Parent");
  }
  void TearDown() override { BtnHelper::btnsList.clear(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  World world;
  GameObject* parent = nullptr;
};

}  // namespace vel
