/*
 * Feeds queued mouse events to a World and checks which pointer moments reach a component on a box
 * collider. The fixture builds a camera, a box with a recording probe, and PointerEvents on top of
 * that world. A queued event takes effect when the world steps, so the tests queue first, run
 * frames, and then read the probe's log and counter.
 */
#include "platform/devices/pointer_events.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"

namespace vel {
namespace {

// Down, up and click share one string so that their order is checked too. Over is counted apart,
// since it comes on each frame the pointer rests on the box and would swamp the log.
class PointerProbe : public Component {
 public:
  std::string log;
  void OnPointerDown() override { log += "down "; }
  void OnPointerUp() override { log += "up "; }
  void OnClick() override { log += "click "; }
  void OnPointerOver() override { overs++; }
  int overs = 0;
};

class PointerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(400, 300);
    GameObject* cam = world.CreateObject("Camera");
    cam->transform()->SetPosition({0, 0, -50});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* box = world.CreateObject("Box");
    box->transform()->SetPosition({2, 0, 0});
    box->AddComponent<BoxCollider>()->size = {2, 2, 1};
    probe = box->AddComponent<PointerProbe>();
    pointer = std::make_unique<PointerEvents>(world);
  }
  void Queue(InputEvent::Kind kind, Vector2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    Input::Queue(e);
  }
  // Moments go out in the frame the input arrives, before the frame moments.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
  }
  // An orthographicSize of 5 shows 10 units in 300 pixels, so 30 pixels a unit: (260 - 200) / 30 =
  // 2, the box's centre.
  static constexpr Vector2 kOnBox{260, 150};  // x 2 in a 13.3-unit-wide view of 400 pixels
  static constexpr Vector2 kOffBox{40, 40};

  World world;
  PointerProbe* probe = nullptr;
  // Declared after world, so it is destroyed before the world it was built on.
  std::unique_ptr<PointerEvents> pointer;
};

TEST_F(PointerEventsTest, PressAndReleaseOnTheColliderClick) {
  Queue(InputEvent::Kind::MouseMove, kOnBox);
  Queue(InputEvent::Kind::MouseDown, kOnBox);
  Frames(1);
  EXPECT_EQ(probe->log, "down ");
  Frames(1);
  Queue(InputEvent::Kind::MouseUp, kOnBox);
  Frames(1);
  EXPECT_EQ(probe->log, "down up click ");
  EXPECT_EQ(probe->overs, 3);
}

TEST_F(PointerEventsTest, ReleaseElsewhereGoesUpWithoutAClick) {
  Queue(InputEvent::Kind::MouseDown, kOnBox);
  Frames(2);
  Queue(InputEvent::Kind::MouseUp, kOffBox);
  Frames(2);
  EXPECT_EQ(probe->log, "down up ");
}

TEST_F(PointerEventsTest, PressElsewhereThenReleaseOnItIsNothing) {
  Queue(InputEvent::Kind::MouseDown, kOffBox);
  Frames(2);
  Queue(InputEvent::Kind::MouseUp, kOnBox);
  Frames(2);
  EXPECT_EQ(probe->log, "");
  // No move was queued: the release itself carries the pointer onto the box.
  EXPECT_GE(probe->overs, 1);
}

TEST_F(PointerEventsTest, OverOnlyWhileThePointerIsOverIt) {
  Queue(InputEvent::Kind::MouseMove, kOffBox);
  Frames(3);
  EXPECT_EQ(probe->overs, 0);
  Queue(InputEvent::Kind::MouseMove, kOnBox);
  Frames(4);
  EXPECT_EQ(probe->overs, 4);  // the frame of the move and every one since
}

TEST_F(PointerEventsTest, DisabledComponentsAndInactiveObjectsGetNothing) {
  probe->SetEnabled(false);
  Queue(InputEvent::Kind::MouseDown, kOnBox);
  Frames(2);
  EXPECT_EQ(probe->log, "");
  probe->SetEnabled(true);
  probe->gameObject()->SetActive(false);  // its collider goes too
  // The button is still down from the first half, so it is released before the second press.
  Queue(InputEvent::Kind::MouseUp, kOnBox);
  Queue(InputEvent::Kind::MouseDown, kOnBox);
  Frames(2);
  EXPECT_EQ(probe->log, "");
}

}  // namespace
}  // namespace vel
