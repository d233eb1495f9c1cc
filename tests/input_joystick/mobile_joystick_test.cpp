/*
 * Drives the on-screen joystick with fingers, mouse, keys and gamepad, and checks the axes and the
 * jump flag it publishes, together with the visuals that follow the finger. Build makes a fresh
 * world and joystick for a given screen; Touch, Mouse, Key and Stick put input in, and it takes
 * effect when Frames steps the world. Input positions count pixels up from the bottom, while the
 * touch areas and the stick's origin count down from the top. Several tests also follow the same
 * input into the pause, the menu, the carried friends and the touch-list buttons.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "body/character_settings.h"
#include "core/audio_control.h"
#include "core/controls_size.h"
#include "friends/friends_character_controller.h"
#include "joystick_world.h"
#include "menu/main_menu.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/settings.h"
#include "platform/tween/tweens.h"

namespace vel::testing {
namespace {

// One tolerance serves pixels, world units, axis values and alpha alike.
constexpr float kTol = 1e-3f;

// As a macro it reports a failure at the line of the caller. Both arguments are evaluated twice,
// so they must have no side effects.
#define EXPECT_XY_NEAR(a, b, tol)   \
  do {                              \
    EXPECT_NEAR((a).x, (b).x, tol); \
    EXPECT_NEAR((a).y, (b).y, tol); \
  } while (0)

// Failures are reported at these lines, not at the call, so the caller's SCOPED_TRACE is what
// tells which case went wrong.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, kTol);
  EXPECT_NEAR(got.y, want.y, kTol);
  EXPECT_NEAR(got.width, want.width, kTol);
  EXPECT_NEAR(got.height, want.height, kTol);
}

using MobileJoystickTest = JoystickWorld;

struct LayoutCase {
  const char* name;
  int width, height;
  bool portrait;
  // The areas are in pixels from the top left, unlike the rest points below, which count from the
  // bottom.
  Rect stickArea, jumpArea;
  float range;
  const char* logged;
  Vector2 stickRest, jumpRest;  // screen pixels
};

TEST_F(MobileJoystickTest, AreasRangeAndRestPointsFollowTheScreen) {
  // At 1920 x 1080 the stick takes the left 60% of the width, 1152, and the lowest 37% of the
  // height, 399.6, so its area starts at 1080 - 399.6 = 680.4 from the top. The visuals rest in
  // the middle of their areas: the stick at 1152 / 2 = 576 and the jump button at 1152 + 768 / 2 =
  // 1536. Portrait gives the stick 70% of the width, 756 of 1080.
  const LayoutCase cases[] = {
      {"16:9 landscape",
       1920,
       1080,
       false,
       {0, 680.4f, 1152, 399.6f},
       {1152, 680.4f, 768, 399.6f},
       115.2f,
       "<color=#00FFFFFF>********* MovementRange = 115.2</color>",
       {576, 199.8f},
       {1536, 199.8f}},
      {"4:3 landscape",
       1024,
       768,
       false,
       {0, 483.84f, 614.4f, 284.16f},
       {614.4f, 483.84f, 409.6f, 284.16f},
       122.88f,
       "<color=#00FFFFFF>********* MovementRange = 122.88</color>",
       {307.2f, 142.08f},
       {819.2f, 142.08f}},
      {"portrait",
       1080,
       1920,
       true,
       {0, 1209.6f, 756, 710.4f},
       {756, 1209.6f, 324, 710.4f},
       151.2f,
       "<color=#00FFFFFF>********* MovementRange = 151.2</color>",
       {378, 355.2f},
       {918, 355.2f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The range is logged during the layout inside Build, so the capture has to exist before that
    // call.
    LogCapture log;
    Build(c.width, c.height, c.portrait);
    ExpectRect(joy->moveTouch.defaultArea, c.stickArea);
    ExpectRect(joy->jumpTouch.defaultArea, c.jumpArea);
    EXPECT_NEAR(joy->MovementRange, c.range, kTol);
    EXPECT_TRUE(log.Contains(c.logged));
    Frames(7);  // the visuals glide to their rest points in 0.1 s
    EXPECT_XY_NEAR(XY(stick->Position()), WorldOf(c.stickRest), kTol);
    EXPECT_XY_NEAR(XY(jump->Position()), WorldOf(c.jumpRest), kTol);
    EXPECT_FLOAT_EQ(stick->LocalPosition().z, -1);  // the visuals keep their depth
  }
}

struct DragCase {
  const char* name;
  float range;                 // 0: the layout's own
  std::vector<Vector2> moves;  // finger offsets from where it went down, one per frame
  float axisH, axisV;
  Vector2 originShift;  // top-left pixels
};

// The origin starts under the finger and is dragged along once the finger is farther away than the
// range, so turning back acts at once without first crossing the overshoot.
TEST_F(MobileJoystickTest, StickFollowsTheFingerWithAFloatingOrigin) {
  // With a range of 115.2, a finger 300 px to the right pulls the origin 300 - 115.2 = 184.8 after
  // it and the axis stands at its full 0.7. Going back to 290 leaves 290 - 184.8 = 105.2 px of
  // deflection, hence 0.7 * 105.2 / 115.2, about 0.64. Upward moves shift the origin by a negative
  // y because it counts from the top.
  const DragCase cases[] = {
      {"300 px right", 0, {{300, 0}}, 0.7f, 0, {184.8f, 0}},
      {"300 px right, then 10 back", 0, {{300, 0}, {290, 0}}, 0.7f * 105.2f / 115.2f, 0, {184.8f, 0}},
      {"50 px below, range 100", 100, {{0, -50}}, 0, -0.35f, {0, 0}},
      {"200 px above, range 100", 100, {{0, 200}}, 0, 0.7f, {0, -100}},
      {"40 px left", 0, {{-40, 0}}, -0.7f * 40 / 115.2f, 0, {0, 0}},
      {"300 px left", 0, {{-300, 0}}, -0.7f, 0, {-184.8f, 0}},
      {"300 px left, held there", 0, {{-300, 0}, {-300, 0}}, -0.7f, 0, {-184.8f, 0}},
      {"300 px left, then 10 back", 0, {{-300, 0}, {-290, 0}}, -0.7f * 105.2f / 115.2f, 0, {-184.8f, 0}},
  };
  const Vector2 down{400, 200};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(1920, 1080);
    // Set after Build, because the layout there writes its own range.
    if (c.range > 0) joy->MovementRange = c.range;
    Touch(0, TouchPhase::Began, down);
    Frames();
    const Vector2 origin = joy->moveTouch.touchOffset;
    // The finger went down 200 px above the bottom, which is 1080 - 200 = 880 from the top.
    EXPECT_XY_NEAR(origin, Vector2(400, 880), kTol);
    // A frame runs after each move, since the origin left by one move decides the deflection of
    // the next.
    for (Vector2 m : c.moves) {
      Touch(0, TouchPhase::Moved, down + m);
      Frames();
    }
    EXPECT_NEAR(MobileJoystick::GetAxisH(), c.axisH, kTol);
    EXPECT_NEAR(MobileJoystick::GetAxisV(), c.axisV, kTol);
    EXPECT_XY_NEAR(joy->moveTouch.touchOffset - origin, c.originShift, kTol);
    // The visual sits under the finger even beyond the range, as the origin has come along.
    EXPECT_XY_NEAR(XY(stick->Position()), WorldOf(down + c.moves.back()), kTol);
  }
}

TEST_F(MobileJoystickTest, SecondFingerDoesNotTakeTheStick) {
  Build(1920, 1080);
  Frames(10);  // the visuals have reached their rest points
  Touch(0, TouchPhase::Began, {400, 200});
  Frames();
  Touch(0, TouchPhase::Moved, {450, 200});
  Frames();
  // 50 px out of a range of 115.2, scaled to the walking maximum of 0.7, is about 0.3.
  const float steering = 50 * 0.7f / 115.2f;
  ASSERT_NEAR(MobileJoystick::GetAxisH(), steering, kTol);

  Touch(1, TouchPhase::Began, {100, 100});  // also in the stick area
  Frames();
  EXPECT_EQ(joy->moveTouch.touchID, 0);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), steering, kTol);
  EXPECT_FALSE(MobileJoystick::GetJump());

  Touch(2, TouchPhase::Began, {1500, 300});  // the jump area
  Frames();
  EXPECT_TRUE(MobileJoystick::GetJump());
  EXPECT_EQ(joy->jumpTouch.touchID, 2);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), steering, kTol);
  EXPECT_XY_NEAR(XY(jump->Position()), WorldOf({1500, 300}), kTol);

  // This finger holds no control, so lifting it must change nothing. The 20 frames are longer than
  // the 0.2 s glide, so a stick let go by mistake would have dropped its axes by now.
  Touch(1, TouchPhase::Ended, {100, 100});
  Frames(20);
  EXPECT_EQ(joy->moveTouch.touchID, 0);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), steering, kTol);

  Touch(2, TouchPhase::Ended, {1500, 300});
  Frames();
  EXPECT_FALSE(MobileJoystick::GetJump());
  // An id of -1 means that no finger holds the control.
  EXPECT_EQ(joy->jumpTouch.touchID, -1);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), steering, kTol);
}

TEST_F(MobileJoystickTest, ReleasedStickKeepsItsAxesWhileItGlidesBack) {
  Build(1920, 1080);
  Frames(300);  // the hint pulse is over: the stick rests faint
  EXPECT_NEAR(stickSprite->GetAlpha(), 0.2f, kTol);
  // Taken while the stick is at rest, to compare with the place it glides back to.
  const Vector3 rest = stick->LocalPosition();

  Touch(0, TouchPhase::Began, {400, 200});
  Frames(13);
  EXPECT_NEAR(stickSprite->GetAlpha(), 1, kTol);  // lit while held
  Touch(0, TouchPhase::Moved, {700, 200});
  Frames();
  Touch(0, TouchPhase::Ended, {700, 200});
  Frames();
  // With the release frame this makes 11 frames, about 0.18 s, still inside the glide of 0.2 s.
  // Until the glide ends the touch counts as active and the axes keep their last value, so the
  // player does not stop at once.
  Frames(10);  // 1/6 s after the release
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 0.7f, kTol);
  EXPECT_TRUE(joy->moveTouch.isActive);

  // Now 15 frames or 0.25 s after the release: the glide is over, and the axis, the active flag
  // and the finger id are reset together.
  Frames(4);  // past 0.2 s
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
  EXPECT_FALSE(joy->moveTouch.isActive);
  EXPECT_EQ(joy->moveTouch.touchID, -1);
  EXPECT_XY_NEAR(XY(stick->LocalPosition()), XY(rest), kTol);
  Frames(13);
  // After a release the stick fades to 0.1, fainter than the 0.2 it has once the opening pulse is
  // over.
  EXPECT_NEAR(stickSprite->GetAlpha(), 0.1f, kTol);
}

TEST_F(MobileJoystickTest, NoControlBeforeTheFirstLayout) {
  Build(1920, 1080, false, /*layout=*/false);
  // Screen (0, 1080) is the top left pixel (0, 0), the corner of an area whose numbers are still
  // zero. Not even a touch there may grab the stick.
  Touch(0, TouchPhase::Began, {0, 1080});
  Touch(1, TouchPhase::Began, {1500, 100});
  Frames(2);
  EXPECT_FALSE(joy->moveTouch.isActive);
  EXPECT_FALSE(joy->jumpTouch.isActive);
  EXPECT_FALSE(MobileJoystick::GetJump());

  // A new joystick that has seen no touch, so the key is judged alone: it does not steer before
  // the layout either.
  Build(1920, 1080, false, /*layout=*/false);
  Key(KeyCode::RightArrow, true);
  Frames();
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
}

TEST_F(MobileJoystickTest, WithoutVisualsItWarnsOnceAndStillSteers) {
  LogCapture log;
  Build(1920, 1080, false, true, /*visuals=*/false);
  // Laying out again looks for the visuals again, yet each warning must stand in the log once.
  joy->InitOnOrient(false);  // a second layout
  EXPECT_EQ(log.Count("MobileJoystick: no child \"Joystick\" under Camera/MobileJoystick"), 1u);
  EXPECT_EQ(log.Count("MobileJoystick: no child \"JumpButton\" under Camera/MobileJoystick"), 1u);

  Touch(0, TouchPhase::Began, {400, 200});
  Frames();
  Touch(0, TouchPhase::Moved, {700, 200});
  Frames();
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 0.7f, kTol);
  Touch(0, TouchPhase::Ended, {700, 200});
  Frames(2);  // nothing to glide back: free at once
  EXPECT_FALSE(joy->moveTouch.isActive);
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
}

struct KeysCase {
  const char* name;
  std::vector<KeyCode> keys;
  float axisH, axisV;
};

// A key gives a fixed 0.7, or 1 with Shift. Opposite keys do not cancel out, left and down win,
// and a diagonal keeps the full value on both axes.
TEST_F(MobileJoystickTest, KeyboardAxesWalk) {
  const KeysCase cases[] = {
      {"right arrow", {KeyCode::RightArrow}, 0.7f, 0},
      {"D", {KeyCode::D}, 0.7f, 0},
      {"left arrow", {KeyCode::LeftArrow}, -0.7f, 0},
      {"A", {KeyCode::A}, -0.7f, 0},
      {"up arrow", {KeyCode::UpArrow}, 0, 0.7f},
      {"W", {KeyCode::W}, 0, 0.7f},
      {"down arrow", {KeyCode::DownArrow}, 0, -0.7f},
      {"S", {KeyCode::S}, 0, -0.7f},
      {"left and right: left", {KeyCode::RightArrow, KeyCode::LeftArrow}, -0.7f, 0},
      {"up and down: down", {KeyCode::UpArrow, KeyCode::DownArrow}, 0, -0.7f},
      {"right and up", {KeyCode::D, KeyCode::W}, 0.7f, 0.7f},
      {"Shift and right arrow: runs", {KeyCode::Shift, KeyCode::RightArrow}, 1, 0},
      {"Shift and A: runs", {KeyCode::A, KeyCode::Shift}, -1, 0},
      {"Shift and W", {KeyCode::Shift, KeyCode::W}, 0, 1},
      {"Shift alone", {KeyCode::Shift}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(1920, 1080);
    for (KeyCode k : c.keys) Key(k, true);
    Frames(3);
    EXPECT_NEAR(MobileJoystick::GetAxisH(), c.axisH, kTol);
    EXPECT_NEAR(MobileJoystick::GetAxisV(), c.axisV, kTol);
    for (KeyCode k : c.keys) Key(k, false);
    Frames();
    // Keys have no glide: the axes are back at exactly 0 one frame after the release.
    EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
    EXPECT_EQ(MobileJoystick::GetAxisV(), 0);
  }
}

struct PadCase {
  const char* name;
  Vector2 stick;
  std::vector<KeyCode> keys;  // held as well (the pump holds arrows for a pushed stick)
  float axisH, axisV;
};

// A pushed stick passes its own deflection on and overrides the arrow held with it: half left
// gives -0.5, not the key's -0.7. In the third case no sideways key is down, so the 0.2 can come
// only from the stick. When it is centred, the arrow counts again.
TEST_F(MobileJoystickTest, GamepadStickSteersByItsDeflection) {
  const PadCase cases[] = {
      {"full right: runs", {1, 0}, {KeyCode::RightArrow}, 1, 0},
      {"half left: walks slowly", {-0.5f, 0}, {KeyCode::LeftArrow}, -0.5f, 0},
      {"up and a little right", {0.2f, 0.9f}, {KeyCode::UpArrow}, 0.2f, 0.9f},
      {"centred: the d-pad's arrow walks", {0, 0}, {KeyCode::RightArrow}, 0.7f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(1920, 1080);
    Stick(c.stick);
    for (KeyCode k : c.keys) Key(k, true);
    Frames(2);
    EXPECT_NEAR(MobileJoystick::GetAxisH(), c.axisH, kTol);
    EXPECT_NEAR(MobileJoystick::GetAxisV(), c.axisV, kTol);
  }
}

TEST_F(MobileJoystickTest, AfterATapKeysAndGamepadSteerWhileNoFingerHoldsAControl) {
  Build(1920, 1080);
  Touch(0, TouchPhase::Began, {1000, 900});  // above both areas: grabs nothing
  Frames();
  Touch(0, TouchPhase::Ended, {1000, 900});
  Frames();
  // One tap marks the device as a touch one for good in this test, and the checks below show that
  // this alone does not shut out the keys.
  ASSERT_TRUE(joy->isTouchSupported);
  Key(KeyCode::RightArrow, true);
  Frames();
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 0.7f, kTol);
  Key(KeyCode::Space, true);
  Frames();
  EXPECT_TRUE(MobileJoystick::GetJump());
  Key(KeyCode::Space, false);
  Frames();
  EXPECT_FALSE(MobileJoystick::GetJump());

  // A finger on the stick steers alone: the held arrow waits.
  Touch(1, TouchPhase::Began, {400, 200});
  Frames();
  EXPECT_TRUE(joy->moveTouch.isActive);
  // The finger has not moved yet, so the axis is 0 although the right arrow is still down.
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
  Touch(1, TouchPhase::Moved, {370, 200});
  Frames();
  // 30 px to the left of where the finger went down gives about -0.18.
  EXPECT_NEAR(MobileJoystick::GetAxisH(), -30 * 0.7f / 115.2f, kTol);
  Touch(1, TouchPhase::Ended, {370, 200});
  Frames(15);  // glided back: the arrow steers again
  EXPECT_FALSE(joy->moveTouch.isActive);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 0.7f, kTol);

  // A finger on the jump button keeps the keys out too, and lifting it ends the jump.
  Touch(2, TouchPhase::Began, {1500, 100});
  Frames();
  EXPECT_TRUE(MobileJoystick::GetJump());
  // The arrow is silent again, although the finger is on the jump button and not on the stick.
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
  Touch(2, TouchPhase::Ended, {1500, 100});
  // Pushed in the same frame in which the finger lifts. That frame ends the jump, and the stick is
  // read in the one after it. The right arrow is still held, so -1 also shows that the gamepad
  // goes before the keys.
  Stick({-1, 0});
  Frames();
  EXPECT_FALSE(MobileJoystick::GetJump());
  Frames();
  EXPECT_NEAR(MobileJoystick::GetAxisH(), -1, kTol);
}

TEST_F(MobileJoystickTest, TheControlsSizeScalesBothVisualsEvenInThePause) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // stored settings.
  const auto dir = std::filesystem::temp_directory_path() / ("vel-controls-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Settings::SetDirectory(dir.string());
  // Drops the step held in memory, so that the size is read from the new, empty directory.
  ControlsSize::Reload();
  Build(1920, 1080);
  // A scale other than 1 shows that the size step multiplies the content's scale instead of
  // replacing it.
  stick->SetLocalScale({2, 2, 1});
  Frames();
  EXPECT_EQ(stick->LocalScale(), Vector3(2, 2, 1));  // nothing stored: as the content has it
  MCtrl::SetGamePause(true);                         // the parents' corner sits in the menu
  const std::pair<ControlsSize::Step, float> steps[] = {{ControlsSize::Step::Large, 1.35f},
                                                        {ControlsSize::Step::Small, 0.75f},
                                                        {ControlsSize::Step::Medium, 1}};
  // The factor applies to the original scale, not to the last result: 2 * 1.35 = 2.7 for Large,
  // then 2 * 0.75 = 1.5 for Small, and Medium returns to 2.
  for (auto [step, k] : steps) {
    ControlsSize::Set(step);
    Frames();
    EXPECT_NEAR(stick->LocalScale().x, 2 * k, 1e-5f);
    EXPECT_NEAR(jump->LocalScale().y, k, 1e-5f);
    // The next start reads the stored step back: the same size.
    Settings::Reload();
    ControlsSize::Reload();
    EXPECT_EQ(ControlsSize::Current(), step);
    Frames();
    EXPECT_NEAR(stick->LocalScale().x, 2 * k, 1e-5f);
  }
  MCtrl::SetGamePause(false);
  ControlsSize::Reload();
  std::filesystem::remove_all(dir);
}

// The flag follows the key for as long as it is held and is no single pulse: it still stands 30
// frames later.
TEST_F(MobileJoystickTest, SpaceHoldsTheJumpFlagUntilReleased) {
  Build(1920, 1080);
  Key(KeyCode::Space, true);
  Frames();
  EXPECT_TRUE(MobileJoystick::GetJump());
  Frames(30);
  EXPECT_TRUE(MobileJoystick::GetJump());
  Key(KeyCode::Space, false);
  Frames();
  EXPECT_FALSE(MobileJoystick::GetJump());
}

TEST_F(MobileJoystickTest, MouseDrivesTheStickAndKeysWaitWhileItIsHeld) {
  Build(1920, 1080);
  Mouse(InputEvent::Kind::MouseDown, {400, 200});
  Frames(3);
  EXPECT_TRUE(joy->moveTouch.isActive);
  // The mouse has the id -1, the same as a free control, so isActive is what tells held from free.
  EXPECT_EQ(joy->moveTouch.touchID, -1);
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
  EXPECT_EQ(MobileJoystick::GetAxisV(), 0);  // the press frame does not swing the stick

  // The key is down during the drag, but the axes below come from the mouse alone: 60 px right
  // gives about 0.36 and 30 px down about -0.18.
  Key(KeyCode::LeftArrow, true);
  Mouse(InputEvent::Kind::MouseMove, {460, 170});
  Frames();
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 60 * 0.7f / 115.2f, kTol);
  EXPECT_NEAR(MobileJoystick::GetAxisV(), -30 * 0.7f / 115.2f, kTol);

  Mouse(InputEvent::Kind::MouseUp, {460, 170});
  Frames(15);  // glided back: the held arrow steers
  EXPECT_FALSE(joy->moveTouch.isActive);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), -0.7f, kTol);
}

// The joystick reads no input in the pause: the axis keeps the 0.7 it had although the key is up,
// and the pressed Space raises no jump.
TEST_F(MobileJoystickTest, PauseHoldsTheAxes) {
  Build(1920, 1080);
  Key(KeyCode::RightArrow, true);
  Frames();
  MCtrl::SetGamePause(true);
  Key(KeyCode::RightArrow, false);
  Key(KeyCode::Space, true);
  Frames(5);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 0.7f, kTol);
  EXPECT_FALSE(MobileJoystick::GetJump());
  MCtrl::SetGamePause(false);
  // The first frame of play reads the keys as they are now, so the old axis does not linger.
  Frames();
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
}

// A finger lifted while the game is paused is never seen ending; once play resumes the controls it
// held let go, so the keys steer again instead of a stick that stays pushed.
TEST_F(MobileJoystickTest, FingersLiftedInThePauseLetTheControlsGoWhenPlayResumes) {
  Build(1920, 1080);
  Frames(10);
  Touch(0, TouchPhase::Began, {400, 200});
  Touch(1, TouchPhase::Began, {1500, 100});
  Frames();
  Touch(0, TouchPhase::Moved, {450, 200});
  Frames();
  ASSERT_TRUE(joy->moveTouch.IsHeldBy(0));
  ASSERT_TRUE(joy->jumpTouch.IsHeldBy(1));
  MCtrl::SetGamePause(true);
  // The end of both touches passes during the three paused frames, so the joystick has to notice
  // after the pause that the fingers are gone.
  Touch(0, TouchPhase::Ended, {450, 200});
  Touch(1, TouchPhase::Ended, {1500, 100});
  Frames(3);
  EXPECT_TRUE(joy->moveTouch.IsHeldBy(0));  // the pause changes nothing
  MCtrl::SetGamePause(false);
  Key(KeyCode::LeftArrow, true);
  Frames();
  // The jump button lets go in the first frame of play. The stick stays active until its glide
  // ends, which is why the held arrow is checked later.
  EXPECT_FALSE(joy->jumpTouch.isActive);
  EXPECT_FALSE(MobileJoystick::GetJump());
  Frames(15);  // the stick glides back as after any release
  EXPECT_FALSE(joy->moveTouch.isActive);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), -0.7f, kTol);
}

// The mouse holds the stick, then a first touch turns the joystick to fingers only: the mouse
// button's release still lets the stick go.
TEST_F(MobileJoystickTest, TheMouseLetsGoOfTheStickAfterTheFirstTouch) {
  Build(1920, 1080);
  Frames(10);
  Mouse(InputEvent::Kind::MouseDown, {400, 200});
  Frames();
  // Holder -1 is the mouse.
  ASSERT_TRUE(joy->moveTouch.IsHeldBy(-1));
  Touch(3, TouchPhase::Began, {1000, 900});  // above both areas
  Frames();
  ASSERT_TRUE(joy->isTouchSupported);
  Mouse(InputEvent::Kind::MouseUp, {400, 200});
  Key(KeyCode::RightArrow, true);
  // More than the 12 frames the 0.2 s glide takes, so the held arrow has taken over by the end.
  Frames(16);
  EXPECT_FALSE(joy->moveTouch.isActive);
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 0.7f, kTol);
}

// Take-or-throw: Return or right Control throws the carried key friend, else picks up a touched one.
struct FriendKeyCase {
  const char* name;
  KeyCode key;
  bool hasPlayer, carries, touches;
  std::vector<std::string> calls;
};

// The carried friend goes first: with one carried and another touched, one press throws and picks
// nothing up. Without player settings the key does nothing.
TEST_F(MobileJoystickTest, ReturnThrowsTheCarriedKeyFriendElsePicksUpTheTouchedOne) {
  const FriendKeyCase cases[] = {
      {"carried and touched: throw", KeyCode::Return, true, true, true, {"throw Carried 3"}},
      {"touched only: pick up", KeyCode::Return, true, false, true, {"pick up Touched"}},
      {"right Control throws", KeyCode::RightControl, true, true, false, {"throw Carried 3"}},
      {"nothing to take", KeyCode::Return, true, false, false, {}},
      {"no player settings", KeyCode::Return, false, true, true, {}},
  };
  // The hooks are shared by the whole program and are replaced by functions that write to the
  // local calls. They are put back at the end, so nothing in between may leave the test early, as
  // a failing ASSERT would.
  auto savedThrow = KeyFriendCalls::throwFriend;
  auto savedPick = KeyFriendCalls::pickUp;
  std::vector<std::string> calls;
  KeyFriendCalls::throwFriend = [&](FriendsCharacterController& f, float s) {
    calls.push_back("throw " + f.gameObject()->name + " " + std::to_string(static_cast<int>(s)));
  };
  KeyFriendCalls::pickUp = [&](FriendsCharacterController& f) {
    calls.push_back("pick up " + f.gameObject()->name);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(1920, 1080);
    calls.clear();
    auto makeFriend = [&](const char* name) {
      GameObject* g = world->CreateObject(name);
      g->AddComponent<CharacterSettings>();
      auto* f = g->AddComponent<FriendsCharacterController>();
      // Without gravity and walking the friends stay where they are, and nothing but the key under
      // test acts on them.
      f->isGravity = false;
      f->StopMoving();
      return g;
    };
    // Both friends exist in each case. Only the links set below decide which one is carried or
    // touched.
    GameObject* carried = makeFriend("Carried");
    GameObject* touched = makeFriend("Touched");
    auto* player = world->CreateObject("Player")->AddComponent<CharacterSettings>();
    if (c.hasPlayer) MCtrl::playerChSet = player;
    if (c.carries) player->key = carried->transform();
    if (c.touches) MCtrl::EnteredKey = touched;
    Key(c.key, true);
    Frames(3);  // once per press
    EXPECT_EQ(calls, c.calls);
  }
  KeyFriendCalls::throwFriend = savedThrow;
  KeyFriendCalls::pickUp = savedPick;
}

TEST_F(MobileJoystickTest, EscapeOpensTheMenuInContinueModeAndPausesInput) {
  Build(1920, 1080);
  auto* audio = world->CreateObject("Audio")->AddComponent<AudioControl>();
  // Two different clips, so the last entry of the play log tells whether the menu's or the level's
  // music was started.
  audio->music_Menu = AudioClip::Load("Audio/Music/menu");
  audio->music_M22 = AudioClip::Load("Audio/Music/level");
  GameObject* menuGo = world->CreateObject("MainMenu");
  auto* menu = menuGo->AddComponent<MainMenu>();
  menu->Init();
  // The menu starts hidden and the game must not be paused yet, or the checks after Escape would
  // prove nothing.
  menuGo->SetActive(false);
  ASSERT_FALSE(MCtrl::IsGamePause());

  Key(KeyCode::Escape, true);
  Frames();
  EXPECT_TRUE(menuGo->ActiveSelf());
  EXPECT_TRUE(MCtrl::IsGamePause());
  EXPECT_TRUE(menu->isContinueMode);
  ASSERT_FALSE(Audio::PlayLog().empty());
  EXPECT_EQ(Audio::PlayLog().back().clip, "Audio/Music/menu");
  EXPECT_TRUE(Audio::PlayLog().back().loop);

  Key(KeyCode::RightArrow, true);
  Frames();
  // The arrow goes down while the menu is open and must not steer yet.
  EXPECT_EQ(MobileJoystick::GetAxisH(), 0);
  menu->Hide();
  EXPECT_FALSE(menuGo->ActiveSelf());
  EXPECT_FALSE(MCtrl::IsGamePause());
  EXPECT_EQ(Audio::PlayLog().back().clip, "Audio/Music/level");  // the game music again
  Key(KeyCode::Escape, false);
  Frames();
  // The arrow was pressed in the pause and is still down, so it steers after the menu closes
  // without a new press.
  EXPECT_NEAR(MobileJoystick::GetAxisH(), 0.7f, kTol);
}

// The touch-list buttons hear every touch the joystick sees (fingers by id; the mouse as id 0).
struct ButtonCase {
  const char* name;
  bool mouse;
  int beginFinger, endFinger;
  Vector2 begin, end;  // screen pixels
  int clicks;
  // Differs from clicks only where two fingers are used; in the other cases it repeats the same
  // count.
  int clicksOnceTheFirstEnds;  // then the first finger ends on the button
};

TEST_F(MobileJoystickTest, TouchListButtonsClickWhenTheSameFingerEndsOnThem) {
  // The button is the world box (-1..1, 1.5..3.5); pixel (960, 810) is its middle at 1920 x 1080.
  const Vector2 on{960, 810}, off{960, 540};
  const ButtonCase cases[] = {
      {"finger begins and ends on it", false, 0, 0, on, on, 1, 1},
      {"another finger ends on it", false, 0, 1, on, on, 0, 1},
      {"ends outside", false, 0, 0, on, off, 0, 0},
      {"mouse press and release on it", true, 0, 0, on, on, 1, 1},
      {"mouse released outside", true, 0, 0, on, off, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(1920, 1080);
    GameObject* g = world->CreateObject("Btn");
    g->transform()->SetPosition({0, 2.5f, 0});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {2, 2, 0};
    box->Refresh();
    auto* btn = g->AddComponent<BtnHelper>();
    // The button must be in the list before the press, because a click needs both the beginning
    // and the end of a touch.
    btn->AddToTouchList();
    int clicks = 0;
    btn->OnClick = [&] { ++clicks; };
    if (c.mouse) {
      Mouse(InputEvent::Kind::MouseDown, c.begin);
      Frames();
      Mouse(InputEvent::Kind::MouseUp, c.end);
    } else {
      Touch(c.beginFinger, TouchPhase::Began, c.begin);
      // The second finger begins away from the button, so its later end on it belongs to a touch
      // that did not start there and must not click.
      if (c.endFinger != c.beginFinger) Touch(c.endFinger, TouchPhase::Began, off);
      Frames();
      Touch(c.endFinger, TouchPhase::Ended, c.end);
    }
    Frames();
    EXPECT_EQ(clicks, c.clicks);
    if (!c.mouse && c.endFinger != c.beginFinger) {
      // The first finger began on the button and ends on it here. The other finger's end has not
      // used up its press, so this gives the one click.
      Touch(c.beginFinger, TouchPhase::Ended, on);
      Frames();
    }
    EXPECT_EQ(clicks, c.clicksOnceTheFirstEnds);
  }
}

}  // namespace
}  // namespace vel::testing
