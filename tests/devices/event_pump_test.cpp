/*
 * Feeds SDL events to EventPump and checks what reaches the game. Handle turns one SDL event into
 * zero or more InputEvents, returns them and also queues them in Input, where they count from the
 * next Input::NewFrame. Pump does the same for what waits in SDL's own queue. The pump remembers
 * fingers, focus and who holds which key, so the order of events within a test matters. Window
 * actions such as full screen and screenshots leave through callbacks, which the fixture counts.
 */
#include "platform/devices/event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/core/input.h"
#include "platform/devices/key_map.h"

namespace vel {
namespace {

using Kind = InputEvent::Kind;

class EventPumpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Done once for the whole suite; the game controller part is needed by the virtual gamepad at
    // the end.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void SetUp() override {
    // The position checks rely on this size: 400 wide and 300 high.
    Screen::SetSize(400, 300);
    pump = std::make_unique<EventPump>();
    pump->onToggleFullScreen = [this] { ++toggles; };
    pump->onScreenshot = [this] { ++screenshots; };
    pump->onResized = [this] { ++resizes; };
    // Collects what SDL has pending and throws it away, so that startup events cannot mix with
    // those of a test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  static SDL_Event Key(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing downwards.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // For a size change, a and b are the new width and height.
  static SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
  }
  static SDL_Event PadButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
  }
  static SDL_Event PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }

  std::unique_ptr<EventPump> pump;
  int toggles = 0, screenshots = 0, resizes = 0;
};

TEST_F(EventPumpTest, KeysArriveAsPressedHeldReleased) {
  pump->Handle(Key(SDL_SCANCODE_W, true));
  pump->Handle(Key(SDL_SCANCODE_W, true, KMOD_NONE, true));  // auto-repeat: nothing new
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  // The second frame brings no event: the key stays held, but its down edge lasts a single frame.
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  pump->Handle(Key(SDL_SCANCODE_W, false));
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  // Q has no key in the game, so nothing comes out.
  EXPECT_TRUE(pump->Handle(Key(SDL_SCANCODE_Q, true)).empty());
}

TEST_F(EventPumpTest, WindowKeys) {
  auto altEnter = pump->Handle(Key(SDL_SCANCODE_RETURN, true, KMOD_LALT));
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(altEnter.empty());  // not the game's Return
  // F11 toggles the window and still reaches the game, unlike Alt+Enter.
  auto f11 = pump->Handle(Key(SDL_SCANCODE_F11, true));
  EXPECT_EQ(toggles, 2);
  ASSERT_EQ(f11.size(), 1u);
  EXPECT_EQ(f11[0].key, KeyCode::F11);
  pump->Handle(Key(SDL_SCANCODE_F12, true));
  // A repeat of a held F12 must not take a second picture.
  pump->Handle(Key(SDL_SCANCODE_F12, true, KMOD_NONE, true));
  EXPECT_EQ(screenshots, 1);
  // Return arrives as a new press although the earlier one had no release: Alt+Enter did not mark
  // the key as held.
  auto plainReturn = pump->Handle(Key(SDL_SCANCODE_RETURN, true));
  EXPECT_EQ(toggles, 2);
  ASSERT_EQ(plainReturn.size(), 1u);
  EXPECT_EQ(plainReturn[0].key, KeyCode::Return);
}

TEST_F(EventPumpTest, PrimaryMouseButtonWithTheOriginAtTheBottomLeft) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  auto out = pump->Handle(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::MouseDown);
  // SDL counts y from the top and the game from the bottom: 300 - 20 = 280.
  EXPECT_EQ(out[0].position, Vector2(10, 280));
  e.button.button = SDL_BUTTON_RIGHT;
  EXPECT_TRUE(pump->Handle(e).empty());

  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 399;
  m.motion.y = 0;
  out = pump->Handle(m);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::MouseMove);
  EXPECT_EQ(out[0].position, Vector2(399, 300));
  Input::NewFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Both events were queued before this frame, and the position is that of the later one.
  EXPECT_EQ(Input::MousePosition(), Vector2(399, 300));
}

TEST_F(EventPumpTest, FingersGetSmallIdsAndPixelPositions) {
  // Switched off first, to show that a finger going down turns touch support on.
  Input::SetTouchSupported(false);
  auto a = pump->Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].fingerId, 0);
  EXPECT_EQ(a[0].phase, TouchPhase::Began);
  // x is 0.25 * 400 = 100; y is turned over, 300 - 0.25 * 300 = 225.
  EXPECT_EQ(a[0].position, Vector2(100, 225));
  EXPECT_TRUE(Input::TouchSupported());
  auto b = pump->Handle(Finger(SDL_FINGERDOWN, 77, 1, 1));
  EXPECT_EQ(b[0].fingerId, 1);
  EXPECT_EQ(b[0].position, Vector2(400, 0));
  auto moved = pump->Handle(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
  EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
  EXPECT_EQ(moved[0].fingerId, 0);
  auto up = pump->Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  EXPECT_EQ(up[0].phase, TouchPhase::Ended);
  // Finger 9001 gave back id 0 while 77 still holds 1, so the lowest free id is 0.
  auto again = pump->Handle(Finger(SDL_FINGERDOWN, 5, 0, 0));
  EXPECT_EQ(again[0].fingerId, 0);  // the freed id comes back, as on a phone
  EXPECT_TRUE(pump->Handle(Finger(SDL_FINGERMOTION, 12345, 0, 0)).empty());  // never went down

  Input::NewFrame();
  EXPECT_EQ(Input::TouchCount(), 2);  // 77 and 5; 9001 began and ended within the frame
  Input::NewFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(EventPumpTest, LosingFocusCancelsFingersAndLetsKeysGo) {
  pump->Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  pump->Handle(Key(SDL_SCANCODE_SPACE, true));
  Input::NewFrame();
  auto out = pump->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // The canceled touch comes before the focus event and keeps the finger's last position, 0.5 of
  // 400 and of 300. There is no KeyUp for Space: the focus event itself makes Input let go of held
  // keys.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::Touch);
  EXPECT_EQ(out[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(out[0].position, Vector2(200, 150));
  EXPECT_EQ(out[1].kind, Kind::Focus);
  EXPECT_FALSE(out[1].focused);
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  // Coming back, the key is pressed anew.
  pump->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  // The pump never saw Space go up. It must forget held keys when the focus goes, or this press
  // would be swallowed as already down.
  auto space = pump->Handle(Key(SDL_SCANCODE_SPACE, true));
  ASSERT_EQ(space.size(), 1u);
  EXPECT_EQ(space[0].kind, Kind::KeyDown);
}

TEST_F(EventPumpTest, MinimisingOrTheBackgroundLosesTheFocusOnce) {
  struct Step {
    SDL_Event event;
    int focusEvents;  // Focus events queued
    bool focused;     // the last one's value
  };
  SDL_Event background{}, foreground{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  // One pump runs through all the steps, so each one starts from the focus state left by the one
  // before. Only a change gives an event: the loss after minimising adds nothing, and neither does
  // the second foreground event.
  const Step steps[] = {
      {Window(SDL_WINDOWEVENT_MINIMIZED), 1, false},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), 0, false},  // already away
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), 1, true},
      {background, 1, false},
      {foreground, 1, true},
      {foreground, 0, true},
  };
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(i++);
    auto out = pump->Handle(step.event);
    int n = 0;
    for (const InputEvent& e : out)
      if (e.kind == Kind::Focus) {
        ++n;
        EXPECT_EQ(e.focused, step.focused);
      }
    EXPECT_EQ(n, step.focusEvents);
  }
}

TEST_F(EventPumpTest, ResizeSetsTheScreenSize) {
  auto out = pump->Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Resize);
  EXPECT_EQ(resizes, 1);
  Input::NewFrame();
  EXPECT_EQ(Screen::Width(), 720);
  EXPECT_EQ(Screen::Height(), 1280);
  // 720 wide and 1280 high is taller than wide, hence portrait.
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(EventPumpTest, QuitAsksTheApplicationToQuit) {
  // The quit flag is static; it is cleared before to make the check mean something and after to
  // spare later tests.
  Application::ClearQuit();
  SDL_Event e{};
  e.type = SDL_QUIT;
  pump->Handle(e);
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuit();
}

TEST_F(EventPumpTest, GamepadAndKeyboardShareKeysWithoutCuttingEachOther) {
  auto a = pump->Handle(PadButton(SDL_CONTROLLER_BUTTON_A, true));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].key, KeyCode::Space);
  // A key may have several holders. Only the first press gives a KeyDown and only the last release
  // a KeyUp: the pad lets go here without an event, and the keyboard ends it.
  EXPECT_TRUE(pump->Handle(Key(SDL_SCANCODE_SPACE, true)).empty());              // already down
  EXPECT_TRUE(pump->Handle(PadButton(SDL_CONTROLLER_BUTTON_A, false)).empty());  // keyboard still holds it
  auto up = pump->Handle(Key(SDL_SCANCODE_SPACE, false));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, Kind::KeyUp);

  // Stick: past the dead zone it holds the arrow and sends its deflection; back at the centre the
  // deflection is 0 again while the d-pad still holds the arrow.
  EXPECT_TRUE(pump->Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 8000)).empty());
  // 8000 / 32767 is about 0.24 and lies within the dead zone; 30000 / 32767 is about 0.92 and lies
  // past it.
  auto right = pump->Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[0].key, KeyCode::RightArrow);
  EXPECT_EQ(right[1].kind, Kind::Stick);
  // The deflection is scaled anew beyond the dead zone, so it starts at 0 at the edge and reaches
  // 1 at full tilt instead of jumping.
  EXPECT_NEAR(right[1].position.x, (30000 / 32767.0f - KeyMap::kStickDeadZone) / (1 - KeyMap::kStickDeadZone),
              1e-5f);
  Input::NewFrame();
  EXPECT_NEAR(Input::GamepadStick().x, right[1].position.x, 1e-6f);
  EXPECT_TRUE(pump->Handle(PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)).empty());
  auto centred = pump->Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  // Only the Stick event comes out. The stick gives up the arrow, but the d-pad still holds it, so
  // there is no KeyUp yet.
  ASSERT_EQ(centred.size(), 1u);
  EXPECT_EQ(centred[0].kind, Kind::Stick);
  EXPECT_EQ(centred[0].position, Vector2(0, 0));
  Input::NewFrame();
  EXPECT_EQ(Input::GamepadStick(), Vector2(0, 0));
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  auto released = pump->Handle(PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].kind, Kind::KeyUp);
}

// B takes a friend in play (Return) and is "back" in menus (PadB); Select only has its own key.
TEST_F(EventPumpTest, PadButtonsHoldTheirOwnKeyBesidesTheGameKey) {
  auto b = pump->Handle(PadButton(SDL_CONTROLLER_BUTTON_B, true));
  // One button gives two events, with the shared game key first and the pad's own key second; the
  // release keeps that order.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].key, KeyCode::Return);
  EXPECT_EQ(b[1].key, KeyCode::PadB);
  EXPECT_EQ(b[1].kind, Kind::KeyDown);
  auto bUp = pump->Handle(PadButton(SDL_CONTROLLER_BUTTON_B, false));
  ASSERT_EQ(bUp.size(), 2u);
  EXPECT_EQ(bUp[1].key, KeyCode::PadB);
  EXPECT_EQ(bUp[1].kind, Kind::KeyUp);
  auto select = pump->Handle(PadButton(SDL_CONTROLLER_BUTTON_BACK, true));
  ASSERT_EQ(select.size(), 1u);
  EXPECT_EQ(select[0].key, KeyCode::PadSelect);
}

TEST_F(EventPumpTest, PushedEventsArriveThroughThePump) {
  SDL_Event e = Key(SDL_SCANCODE_ESCAPE, true);
  // Goes through SDL's real queue instead of Handle; 1 means the event was accepted.
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  pump->Pump();
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(EventPumpTest, VirtualGamepadHotPlug) {
  // A virtual pad with 6 axes, 15 buttons and no hats; the result is a device index, or negative
  // on failure.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The pump has to see the device arrive and open it before its buttons can count.
  pump->Pump();
  ASSERT_EQ(pump->GamepadCount(), 1);
  // The test needs a handle of its own to set buttons on the virtual pad.
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_NE(joy, nullptr);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
  // A virtual button changes only at the next joystick update, which then puts the event in SDL's
  // queue for Pump.
  SDL_JoystickUpdate();
  SDL_GameControllerUpdate();
  pump->Pump();
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Unplugged while held: the key is let go.
  SDL_JoystickClose(joy);
  SDL_JoystickDetachVirtual(index);
  pump->Pump();
  EXPECT_EQ(pump->GamepadCount(), 0);
  Input::NewFrame();
  // The button was never released; taking the pad away has to release what it held, or Escape
  // would stay down.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

}  // namespace
}  // namespace vel
