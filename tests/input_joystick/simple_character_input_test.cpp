/*
 * Checks the adapter that copies the joystick's axes and jump flag into a record for the player.
 * The axes pass through a shaping step that slows small pushes, and the jump flag, which stays on
 * while held, becomes a press lasting one frame. The tests read the record after whole frames,
 * since the copy must see the same frame's joystick values, and must stop during the pause. The
 * last one sends taps at a friend and records the throws through a replaced hook.
 */
#include "input/simple_character_input.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "body/character_settings.h"
#include "friends/friends_character_controller.h"
#include "input/register_components.h"
#include "joystick_world.h"
#include "platform/video/register_components.h"

namespace vel::testing {
namespace {

constexpr float kTol = 1e-4f;

// The threshold is compared with the size of the axis, so the sign of the input is kept in the
// result.
struct ShapeCase {
  float axis, threshold, expected;
};

// Up to and including the threshold the axis is multiplied by 0.3; beyond it the value passes
// unchanged, limited to -1..1. So with 0.5 the result jumps from 0.15 at 0.5 to 0.51 at 0.51, and
// 1.3 becomes 1. The rows with 0.6 show that the limit moves with the argument.
TEST(SimpleCharacterInputShape, SmallDeflectionsWalkSlowlyLargeOnesPassThrough) {
  const ShapeCase cases[] = {
      {0.4f, 0.5f, 0.12f},    {0.5f, 0.5f, 0.15f},  {0.51f, 0.5f, 0.51f},  {1.3f, 0.5f, 1},
      {-0.4f, 0.5f, -0.12f},  {-1.3f, 0.5f, -1},    {0, 0.5f, 0},          {0.6f, 0.6f, 0.18f},
      {-0.61f, 0.6f, -0.61f}, {0.61f, 0.6f, 0.61f}, {-0.6f, 0.6f, -0.18f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SimpleCharacterInput::Shape(c.axis, c.threshold), c.expected, kTol)
        << c.axis << " against " << c.threshold;
}

class SimpleCharacterInputTest : public JoystickWorld {
 protected:
  // Build comes first because the player is created in the world it makes. The pointer is replaced
  // on each call, so one kept from an earlier call must not be used.
  void BuildWithAdapter() {
    Build(1920, 1080);
    input = world->CreateObject("Player")->AddComponent<SimpleCharacterInput>();
  }
  SimpleCharacterInput* input = nullptr;
};

TEST_F(SimpleCharacterInputTest, CopiesTheJoystickIntoTheRecord) {
  BuildWithAdapter();
  Key(KeyCode::RightArrow, true);
  Key(KeyCode::UpArrow, true);
  Key(KeyCode::Space, true);
  Frames();
  EXPECT_NEAR(input->x, 0.7f, kTol);  // past half deflection: as the joystick gives it
  EXPECT_NEAR(input->y, 0.7f, kTol);
  EXPECT_TRUE(input->jumpButtonDown);
  EXPECT_FALSE(input->jumpButtonHeld);  // never set by this adapter

  Key(KeyCode::RightArrow, false);
  Key(KeyCode::UpArrow, false);
  Key(KeyCode::Space, false);
  Mouse(InputEvent::Kind::MouseDown, {400, 200});
  Frames();
  Mouse(InputEvent::Kind::MouseMove, {430, 200});  // a small push of the stick
  Frames();
  // The joystick gives 30 * 0.7 / 115.2, about 0.182. That is under half deflection, so the
  // adapter multiplies it by 0.3 and stores about 0.055.
  EXPECT_NEAR(input->x, 0.3f * 30 * 0.7f / 115.2f, kTol);
  EXPECT_EQ(input->y, 0);
  EXPECT_FALSE(input->jumpButtonDown);
}

// A held key keeps the joystick's jump flag on; the press is down only in the frame the flag turns on.
TEST_F(SimpleCharacterInputTest, JumpIsDownOnlyInTheFrameThePressBegins) {
  BuildWithAdapter();
  struct Step {
    int key;  // 1 press Space, -1 release it, 0 nothing
    bool down;
  };
  // The second press, after a release, must count as a new one, so the adapter has to notice the
  // flag going off as well as on.
  const Step steps[] = {{1, true}, {0, false}, {0, false}, {-1, false}, {0, false}, {1, true}, {-1, false}};
  int frame = 0;
  for (const Step& s : steps) {
    if (s.key != 0) Key(KeyCode::Space, s.key > 0);
    Frames();
    EXPECT_EQ(input->jumpButtonDown, s.down) << "frame " << frame;
    EXPECT_FALSE(input->jumpButtonHeld) << "frame " << frame;
    ++frame;
  }
}

// The shipped scenes list the player, with its adapter, before the camera's joystick: the adapter still
// copies the axes of the frame in which the key arrives.
TEST_F(SimpleCharacterInputTest, ReadsThisFramesAxesWhateverTheSceneOrder) {
  namespace fs = std::filesystem;
  const fs::path scene = fs::temp_directory_path() / ("vel-order-" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, destroyed at the end of this statement, so the text is written out
  // and the file closed before LoadScene opens it.
  std::ofstream(scene) << R"({"objects": [
    {"name": "Player", "components": [{"type": "SimpleCharacterInput"}]},
    {"name": "Camera", "components": [{"type": "Camera"}], "children": [
      {"name": "MobileJoystick", "components": [{"type": "MobileJoystick", "MovementRange": 100}],
       "children": [{"name": "Joystick"}, {"name": "JumpButton"}]}]}
  ]})";
  Build(1920, 1080);
  RegisterInputComponents();
  RegisterVideoComponents();
  ASSERT_TRUE(world->LoadScene(scene.string()));
  fs::remove(scene);
  auto* record = world->Find("Player")->GetComponent<SimpleCharacterInput>();
  ASSERT_NE(record, nullptr);
  // A frame with no input, so that the next one is exactly the frame in which both keys arrive.
  Frames();
  Key(KeyCode::RightArrow, true);
  Key(KeyCode::Space, true);
  Frames();
  EXPECT_NEAR(record->x, 0.7f, kTol);
  EXPECT_TRUE(record->jumpButtonDown);
  Key(KeyCode::RightArrow, false);
  Key(KeyCode::Space, false);
  Frames();
  // The release must show in its own frame too. An adapter running ahead of the joystick would lag
  // by one and still hold 0.7 here.
  EXPECT_EQ(record->x, 0);
  EXPECT_FALSE(record->jumpButtonDown);
}

// The whole record freezes, even the jump press that otherwise lasts a single frame, so code that
// reads it during the pause sees a press that is not new.
TEST_F(SimpleCharacterInputTest, PausedRecordKeepsItsValues) {
  BuildWithAdapter();
  Key(KeyCode::LeftArrow, true);
  Key(KeyCode::Space, true);
  Frames();
  MCtrl::SetGamePause(true);
  Key(KeyCode::LeftArrow, false);
  Key(KeyCode::Space, false);
  Frames(3);
  EXPECT_NEAR(input->x, -0.7f, kTol);
  EXPECT_TRUE(input->jumpButtonDown);
}

struct TapCase {
  const char* name;
  bool carried;   // the friend is held in the inventory (paused)
  bool tagged;    // its object carries the tag "Friend"
  bool onFriend;  // the tap lands on it
  bool byTouch;   // the first finger instead of the mouse
  bool gamePaused;
  int throws;
};

// A throw needs a carried friend with the tag, a tap that hits its collider and a running game.
// The first two rows differ only in mouse or finger, and each later row breaks just one of the
// conditions.
TEST_F(SimpleCharacterInputTest, TapOnACarriedFriendThrowsIt) {
  const TapCase cases[] = {
      {"carried friend tapped", true, true, true, false, false, 1},
      {"carried friend touched", true, true, true, true, false, 1},
      {"friend not carried", false, true, true, false, false, 0},
      {"not tagged Friend", true, false, true, false, false, 0},
      {"tap beside it", true, true, false, false, false, 0},
      {"game paused", true, true, true, false, true, 0},
  };
  auto saved = KeyFriendCalls::throwFriend;
  std::vector<float> throws;
  // Captures the local list by reference, so the saved hook has to be put back before the list
  // goes away.
  KeyFriendCalls::throwFriend = [&](FriendsCharacterController&, float s) { throws.push_back(s); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWithAdapter();
    throws.clear();
    GameObject* g = world->CreateObject("Friend");
    g->transform()->SetPosition({3, 2, 0});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {1, 1, 1};
    g->AddComponent<CharacterSettings>();
    auto* f = g->AddComponent<FriendsCharacterController>();
    f->isGravity = false;
    f->StopMoving();
    if (c.carried) f->SetPause(true);
    if (c.tagged) g->tag = "Friend";
    g->SetLayer(0);  // within the default ray mask
    box->Refresh();

    // The box is 1 wide around x = 3 and so ends at 3.5, which leaves the point at x = 5 clearly
    // beside it.
    Vector3 target = c.onFriend ? Vector3(3, 2, 0) : Vector3(5, 2, 0);
    Vector3 px = cam->WorldToScreenPoint(target);
    if (c.gamePaused) MCtrl::SetGamePause(true);
    if (c.byTouch)
      Touch(0, TouchPhase::Began, {px.x, px.y});
    else
      Mouse(InputEvent::Kind::MouseDown, {px.x, px.y});
    Frames(2);
    // An ASSERT, because the next check reads the first element and needs it to exist. It also
    // shows that one tap throws once, though two frames ran.
    ASSERT_EQ(static_cast<int>(throws.size()), c.throws);
    if (c.throws) {
      EXPECT_EQ(throws[0], 3);
    }
  }
  KeyFriendCalls::throwFriend = saved;
}

}  // namespace
}  // namespace vel::testing
