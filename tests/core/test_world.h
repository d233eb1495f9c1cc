#pragma once
// A fresh world with the engine's own component types registered, for tests.
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel::testing {

struct TestWorld {
  TestWorld() { ComponentRegistry::Instance().Add<BoxCollider>(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  World world;
};

}  // namespace vel::testing
