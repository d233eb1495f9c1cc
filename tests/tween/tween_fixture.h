/*
 * Gives the tween tests a world that moves when Frames or world.Step is called, so time passes in
 * known steps: Frames(30) is half a second.
 */
#pragma once
// A live world driven with fixed 1/60 s frames, and objects made in code.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace vel::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenFixture : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  Transform* Make(const char* name, Vector3 localPosition = Vector3(0.0f), Transform* parent = nullptr) {
    GameObject* g = world.CreateObject(name, parent);
    g->transform()->SetLocalPosition(localPosition);
    return g->transform();
  }
  // Zero also when the world has no tween manager, so a test may ask before starting a tween.
  size_t Running() {
    auto m = TweenManager::Find(world);
    return m ? m->ActiveCount() : 0;
  }

  World world;
};

}  // namespace vel::testing
