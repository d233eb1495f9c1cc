#pragma once
// A world over the game's assets with the text components registered, for the text view tests.
#include <gtest/gtest.h>

#include "core/m_ctrl.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "text/utext_create.h"

namespace vel {

class TextWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::UnmountAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    ComponentRegistry::Instance().Add<BoxCollider>();
    RegisterTextComponents();
    UTextCreate::isSTM = false;
    MCtrl::isNewFont = true;
    parent = world.CreateObject("Parent");
  }
  void TearDown() override { UTextCreate::isSTM = false; }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  World world;
  GameObject* parent = nullptr;
};

}  // namespace vel
