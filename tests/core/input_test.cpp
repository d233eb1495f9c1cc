#include "platform/core/input.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

InputEvent TouchAt(int finger, TouchPhase phase, Vector2 p) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.fingerId = finger;
  e.phase = phase;
  e.position = p;
  return e;
}

TEST(InputTest, KeysArePressedHeldAndReleasedOnTheRightFrames) {
  Input::Reset();
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.key = KeyCode::Space;
  Input::Queue(down);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::Queue(down);  // key repeat is not a new press
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  InputEvent up = down;
  up.kind = InputEvent::Kind::KeyUp;
  Input::Queue(up);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(InputTest, TouchPhasesFollowTheFrames) {
  Input::Reset();
  Input::Queue(TouchAt(3, TouchPhase::Began, {100, 50}));
  Input::NewFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::Queue(TouchAt(3, TouchPhase::Moved, {110, 60}));
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 10));
  Input::Queue(TouchAt(3, TouchPhase::Ended, {110, 60}));
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::NewFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputTest, LosingFocusReleasesHeldKeys) {
  Input::Reset();
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.key = KeyCode::LeftArrow;
  Input::Queue(down);
  Input::NewFrame();
  InputEvent blur;
  blur.kind = InputEvent::Kind::Focus;
  blur.focused = false;
  Input::Queue(blur);
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}

TEST(InputTest, KeyNamesRoundTrip) {
  for (KeyCode k : {KeyCode::UpArrow, KeyCode::Space, KeyCode::RightControl, KeyCode::Escape})
    EXPECT_EQ(KeyFromName(KeyName(k)), k);
  EXPECT_EQ(KeyFromName("Banana"), KeyCode::None);
}

}  // namespace
}  // namespace vel
