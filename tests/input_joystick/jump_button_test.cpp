#include "input/jump_button.h"

#include "joystick_world.h"
#include "platform/devices/pointer_events.h"

namespace vel::testing {
namespace {

using JumpButtonTest = JoystickWorld;

// Pressed through a real pointer: a ray from the camera through the mouse onto the button's collider.
TEST_F(JumpButtonTest, PressLightsItAndHoldsTheFlagUntilRelease) {
  Build(1920, 1080);
  PointerEvents pointer(*world);
  GameObject* pad = world->CreateObject("JumpPad");
  auto* box = pad->AddComponent<BoxCollider>();
  box->size = {2, 2, 1};
  box->Refresh();
  GameObject* visual = world->CreateObject("JumpButton", pad->transform());
  auto* sprite = visual->AddComponent<Sprite>();
  auto* button = pad->AddComponent<JumpButton>();
  JumpButton::isJump = false;

  Frames(300);  // the pulse at the first frame is over: faint
  EXPECT_EQ(button->jumpMat.Get(), sprite);
  EXPECT_NEAR(sprite->GetAlpha(), 0.2f, 1e-3f);

  const Vector2 centre{960, 540};  // the pad's middle on screen
  Mouse(InputEvent::Kind::MouseDown, centre);
  Frames(2);  // pointer moments reach colliders in the next frame's input phase
  EXPECT_TRUE(JumpButton::isJump);
  Frames(13);
  EXPECT_NEAR(sprite->GetAlpha(), 1, 1e-3f);
  EXPECT_TRUE(JumpButton::isJump);

  Mouse(InputEvent::Kind::MouseUp, centre);
  Frames(2);
  EXPECT_FALSE(JumpButton::isJump);
  Frames(13);
  EXPECT_NEAR(sprite->GetAlpha(), 0.2f, 1e-3f);
}

}  // namespace
}  // namespace vel::testing
