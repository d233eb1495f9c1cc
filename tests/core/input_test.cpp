/*
 * Exercises input that works in frames: events wait in a queue until Input::NewFrame applies them,
 * and the queries then describe that one frame. Input and Screen are static, so their state
 * outlives a test. The key and touch tests therefore end with the key up or the finger gone, and
 * the resize test resets shared state for each case and sets the screen size again at the end.
 */
#include "platform/core/input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/log.h"
#include "support/shared_state.h"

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
  // Copying the press keeps its key code, so the release is for the same key.
  InputEvent up = down;
  up.kind = InputEvent::Kind::KeyUp;
  Input::Queue(up);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(InputTest, TouchPhasesFollowTheFrames) {
  Input::Queue(TouchAt(3, TouchPhase::Began, {100, 50}));
  Input::NewFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // With no event for the finger, the touch stays in the list and its phase moves on from Began to
  // Stationary.
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::Queue(TouchAt(3, TouchPhase::Moved, {110, 60}));
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last reported position: (110, 60) - (100, 50) = (10, 10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 10));
  Input::Queue(TouchAt(3, TouchPhase::Ended, {110, 60}));
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for one frame, so that callers can react to it, and is dropped by
  // the next.
  Input::NewFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputTest, LosingFocusReleasesHeldKeys) {
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.key = KeyCode::LeftArrow;
  Input::Queue(down);
  Input::NewFrame();
  InputEvent blur;
  blur.kind = InputEvent::Kind::Focus;
  blur.focused = false;
  // No KeyUp is queued. Losing focus has to release the key itself and report it through GetKeyUp,
  // or the key would seem held for good.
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

namespace vel {
namespace {

// A resize to more than the renderer holds is one warning and a clamp that keeps the shape.
TEST(InputTest, ResizesOutsideWhatTheRendererHoldsAreClamped) {
  struct Case {
    int w, h;
    int expectW, expectH;
    bool warns;
  };
  // Both side length and area are limited. 20000 x 3000 is scaled by about 0.5288 to 10575 x 1586,
  // fractions dropped, so its area fits within 4096 x 4096. 100000 x 1 is cut to 16384 wide, and
  // its height stays at 1 instead of shrinking to 0.
  const Case cases[] = {
      {1280, 720, 1280, 720, false},    {720, 1280, 720, 1280, false},    {10000, 1, 10000, 1, false},
      {4096, 4096, 4096, 4096, false},  {8192, 8192, 4096, 4096, true},   {100000, 1, 16384, 1, true},
      {16384, 16384, 4096, 4096, true}, {20000, 3000, 10575, 1586, true}, {0, -5, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    testing::ResetSharedState();
    LogCapture log;
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.width = c.w;
    e.height = c.h;
    Input::Queue(e);
    Input::NewFrame();
    EXPECT_EQ(Screen::Width(), c.expectW);
    EXPECT_EQ(Screen::Height(), c.expectH);
    // The product is taken in 64 bits, so that large sides cannot overflow before the comparison.
    EXPECT_LE(static_cast<long long>(Screen::Width()) * Screen::Height(), Screen::kMaxPixels);
    ASSERT_EQ(log.Warnings().size(), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_TRUE(log.Contains("is more than the renderer holds")) << log.Warnings()[0];
    }
  }
  // Tests that run later in this process would otherwise start with the last case's 1 x 1 screen.
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace vel
