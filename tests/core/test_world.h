#pragma once
// A fresh world with every component type registered, for tests.
#include "app/component_catalog.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel::testing {

struct TestWorld {
  TestWorld() {
    RegisterAllComponents();
    Time::Reset();
    Input::Reset();
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  World world;
};

}  // namespace vel::testing
