/*
 * Feeds touches through the input queue and checks the direction and jump flags the adapter makes
 * of them. Each row of the table runs in a fresh world for two steps, the first for the began
 * phase and the second for a touch that rests or moves, and the results are read after the second.
 */
#include "input/i_phone_touch_input.h"

#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/shared_state.h"

namespace vel {
namespace {

struct TouchCase {
  const char* name;
  std::vector<std::pair<Vector2, bool>> touches;  // position, moving
  float x;
  bool jump;
};

// Touches reach the adapter through the input queue, as from a device, on a 1000 x 600 screen.
TEST(IPhoneTouchInputTest, RegionsOfTheScreen) {
  // Here y grows upwards, so 500 of 600 is the upper part. The two edge rows use the same points
  // in opposite order: the later touch decides x, giving 1 or -1.
  const TouchCase cases[] = {
      {"upper left, still", {{{100, 500}, false}}, -1, true},
      {"lower middle", {{{500, 100}, false}}, 0, false},
      {"upper right, moving", {{{900, 500}, true}}, 0, false},
      {"left then right edge", {{{1, 100}, false}, {{999, 100}, false}}, 1, false},
      {"right then left edge", {{{999, 100}, false}, {{1, 100}, false}}, -1, false},
  };
  for (const auto& c : cases) {
    testing::ResetSharedState();
    Screen::SetSize(1000, 600);
    World world;
    auto* adapter = world.CreateObject("player")->AddComponent<IPhoneTouchInput>();
    int finger = 0;
    for (auto& [pos, moving] : c.touches) {
      InputEvent e;
      e.kind = InputEvent::Kind::Touch;
      e.fingerId = finger++;
      e.phase = TouchPhase::Began;
      e.position = pos;
      Input::Queue(e);
    }
    world.Step(1 / 60.f);  // began
    for (int i = 0; i < static_cast<int>(c.touches.size()); ++i) {
      // A touch with no new event is left to turn stationary.
      if (!c.touches[i].second) continue;
      InputEvent e;
      e.kind = InputEvent::Kind::Touch;
      e.fingerId = i;
      e.phase = TouchPhase::Moved;
      e.position = c.touches[i].first + Vector2(5, 0);
      Input::Queue(e);
    }
    world.Step(1 / 60.f);  // stationary, or moved
    EXPECT_EQ(adapter->x, c.x) << c.name;
    EXPECT_EQ(adapter->jumpButtonDown, c.jump) << c.name;
    EXPECT_EQ(adapter->jumpButtonHeld, c.jump) << c.name;
    EXPECT_EQ(adapter->y, 0) << c.name;
  }
}

}  // namespace
}  // namespace vel
