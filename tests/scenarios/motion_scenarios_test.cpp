// The player and the friends in motion, replayed on the small levels of levels/ (a tile is 2 units;
// in the room the floor's top is at y = 2, the walls' inner faces at x = 2 and x = 38).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

constexpr float kAny = std::numeric_limits<float>::quiet_NaN();
const std::string kScenes = "tests/scenarios/scenes/";
const std::string kReplays = "tests/scenarios/replays/";

std::string Replay(const std::string& name) { return name.empty() ? "" : kReplays + name + ".txt"; }

RunResult Play(const std::string& scene, const std::string& replay, const std::string& length) {
  RunResult r = RunGame({kScenes + scene + ".json", Replay(replay), length});
  EXPECT_EQ(r.exitCode, 0) << r.log;
  // Runs that stop inside a replay to look at a moment of it are told of the events they never reach.
  EXPECT_FALSE(r.HasWarningBesides("after the run ends")) << r.log;
  return r;
}

// ---------------------------------------------------------------- steady motion
// Between two moments of the same replay the subject moves at a steady rate, and (where given) its
// velocity is the one the rate shows.
struct Steady {
  const char* name;
  const char* scene;
  const char* replay;
  const char* subject;  // "player" or a friend's object path
  double from, to;      // seconds
  float rateX, rateY;   // units per second between the two moments
  float vx, vy;         // velocity at the end, kAny to leave it
  float tolerance;      // on the rate
};

void PrintTo(const Steady& c, std::ostream* os) { *os << c.name; }

class SteadyMotion : public testing::TestWithParam<Steady> {};

TEST_P(SteadyMotion, MovesAtTheRate) {
  const Steady& c = GetParam();
  RunResult a = Play(c.scene, c.replay, Seconds(c.from));
  RunResult b = Play(c.scene, c.replay, Seconds(c.to));
  Json p = a.Subject(c.subject), q = b.Subject(c.subject);
  ASSERT_TRUE(p.is_object() && q.is_object()) << b.dump.dump();
  const float dt = static_cast<float>(c.to - c.from);
  EXPECT_NEAR((At(q["position"], 0) - At(p["position"], 0)) / dt, c.rateX, c.tolerance);
  EXPECT_NEAR((At(q["position"], 1) - At(p["position"], 1)) / dt, c.rateY, c.tolerance);
  if (!std::isnan(c.vx)) {
    EXPECT_NEAR(At(q["velocity"], 0), c.vx, 1e-4);
  }
  if (!std::isnan(c.vy)) {
    EXPECT_NEAR(At(q["velocity"], 1), c.vy, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SteadyMotion,
    testing::Values(
        // Gravity x 1.8 brings a fall from rest to -10 within 0.6 s; after that it falls at exactly 10.
        Steady{"FallReachesTerminalSpeed", "room_high", "", "player", 1.0, 1.8, 0, -10, 0, kAny, 1e-3},
        Steady{"StandingNeitherSinksNorDrifts", "room", "", "player", 1.0, 10.0, 0, 0, 0, kAny, 1e-5},
        // The joystick scales a key to 0.7: partial input walks, limited to 3.
        Steady{"WalksRightAt3", "room", "walk_right", "player", 1.0, 2.0, 3, 0, 3, kAny, 1e-3},
        Steady{"WalksLeftAt3", "room", "walk_left", "player", 1.0, 2.0, -3, 0, -3, kAny, 1e-3},
        Steady{"WalksRightAfterATap", "room", "tap_then_right", "player", 1.0, 2.0, 3, 0, 3, kAny, 1e-3},
        Steady{"ShiftRunsRightAt5", "room", "shift_right", "player", 1.0, 2.0, 5, 0, 5, kAny, 1e-3},
        Steady{"GamepadStickRunsRightAt5", "room", "stick_right", "player", 1.0, 2.0, 5, 0, 5, kAny, 1e-3},
        // A touch at the screen's edge is full input: running, limited to 5.
        Steady{"RunsRightAt5", "room_touch", "touch_right", "player", 1.0, 2.0, 5, 0, 5, kAny, 1e-3},
        Steady{"RunsLeftAt5", "room_touch", "touch_left", "player", 1.0, 2.0, -5, 0, -5, kAny, 1e-3},
        // The bear walks right at 1 from x = 30, meets the right wall near x = 36.8 and walks back.
        Steady{"FriendWalksAtItsSpeed", "friends", "", "Friends/Bear", 1.0, 3.0, 1, 0, 1, 0, 1e-3},
        Steady{"FriendTurnsAtAWallAndKeepsItsSpeed", "friends", "", "Friends/Bear", 8.0, 10.0, -1, 0, -1, 0,
               1e-3},
        // The locked snowman walks right at 1 from x = 26; the player catches up, stops it, and walks
        // back left at 3 s: the snowman walks off the way it came from, left, behind her.
        Steady{"LockedFriendWalksBackTheWayItCame", "locked_walker", "catch_up_and_leave", "Friends/Snowman",
               4.0, 6.0, -1, 0, -1, 0, 1e-3},
        // The owl flies at 2 from y = 5 in a cell whose floor is at 2 and ceiling at 10: up to the
        // ceiling near 1.9 s, down to the floor near 4.7 s, up again.
        Steady{"FlyingFriendRises", "owl", "", "Friends/Owl", 0.2, 1.6, 0, 2, 0, 2, 1e-3},
        Steady{"FlyingFriendReversesAtTheCeiling", "owl", "", "Friends/Owl", 2.5, 4.3, 0, -2, 0, -2, 1e-3},
        Steady{"FlyingFriendReversesAtTheFloor", "owl", "", "Friends/Owl", 5.1, 7.2, 0, 2, 0, 2, 1e-3},
        // Up on the ladder (x = 10..12, up to y = 16) climbs at the climbing speed.
        Steady{"ClimbsALadderAt2_5", "ladder", "climb", "player", 1.0, 3.0, 0, 2.5, 0, 0, 1e-3},
        // The same ladder far from the origin, where standing on the floor leaves a rounding push.
        Steady{"ClimbsALadderFarFromTheOrigin", "ladder_far", "climb", "player", 1.0, 3.0, 0, 2.5, 0, 0,
               1e-3},
        // Dropped onto a walking bear that lets the player stand on it, the player rides along at 1.
        Steady{"RidesATopFeetFriend", "top_feet_friend", "", "player", 1.0, 3.0, 1, 0, kAny, kAny, 1e-3}),
    [](const testing::TestParamInfo<Steady>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- where motion ends
struct Rest {
  const char* name;
  const char* scene;
  const char* replay;
  double seconds;
  float x, y;  // where the player ends, kAny to leave it
  float tolerance;
};

void PrintTo(const Rest& c, std::ostream* os) { *os << c.name; }

class ComesToRest : public testing::TestWithParam<Rest> {};

TEST_P(ComesToRest, EndsThereWithoutHorizontalSpeed) {
  const Rest& c = GetParam();
  RunResult r = Play(c.scene, c.replay, Seconds(c.seconds));
  Json p = r.Subject("player");
  ASSERT_TRUE(p.is_object()) << r.log;
  if (!std::isnan(c.x)) {
    EXPECT_NEAR(At(p["position"], 0), c.x, c.tolerance);
  }
  if (!std::isnan(c.y)) {
    EXPECT_NEAR(At(p["position"], 1), c.y, c.tolerance);
  }
  EXPECT_EQ(At(p["velocity"], 0), 0.0f);
}

// The side probes reach 0.6 from the player's centre; a frame's move at walking speed is 0.05.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ComesToRest,
    testing::Values(
        Rest{"RightWallStopsAWalk", "room", "walk_right", 7.0, 38 - 0.6f, 2, 0.05f},
        Rest{"LeftWallStopsAWalk", "room", "walk_left", 7.0, 2 + 0.6f, 2, 0.05f},
        Rest{"RightWallStopsARun", "room_touch", "touch_right", 6.0, 38 - 0.6f, 2, 0.09f},
        // A locked friend (the snowman, 1.8 wide, at x = 30) is solid; a free one is not.
        Rest{"LockedFriendStopsAWalk", "locked_friend", "walk_right", 5.0, 30 - 0.9f - 0.6f, 2, 0.05f},
        Rest{"FreeFriendLetsAWalkThrough", "free_friend", "walk_right", 7.0, 38 - 0.6f, 2, 0.05f},
        Rest{"FallEndsOnTheFloor", "room_high", "", 3.0, 20, 2, 1e-4f},
        // The plank's top is at 6, above the player's head: the jump and the double
        // jump carry the player up through it, and the fall lands on it.
        Rest{"RisesThroughAOneWayPlankAndLandsOnIt", "plank", "double_jump_top", 3.0, 14, 6, 1e-3f}),
    [](const testing::TestParamInfo<Rest>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- jumps
// The vertical speed in the frame of a press. The runner applies an event in the first frame whose
// time reaches the event's: a press at 0.505 s arrives in frame 31 (0.5 .. 0.5167 s), and the joystick
// and its adapter run before the player, so the jump starts in that same frame.
struct Jump {
  const char* name;
  const char* scene;
  const char* replay;
  int frame;  // the frame of the (last) press
  float vy;
};

void PrintTo(const Jump& c, std::ostream* os) { *os << c.name; }

class JumpSpeed : public testing::TestWithParam<Jump> {};

TEST_P(JumpSpeed, IsSetInTheFrameOfThePress) {
  const Jump& c = GetParam();
  RunResult before = Play(c.scene, c.replay, Frames(c.frame - 1));
  RunResult r = Play(c.scene, c.replay, Frames(c.frame));
  Json p = r.Subject("player");
  ASSERT_TRUE(p.is_object()) << r.log;
  EXPECT_NE(At(before.Subject("player")["velocity"], 1), c.vy);  // the press, not the frame before, sets it
  EXPECT_FLOAT_EQ(At(p["velocity"], 1), c.vy);
  EXPECT_EQ(p["State"], "JUMPING");
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, JumpSpeed,
    testing::Values(Jump{"GroundJump", "room", "jump", 31, 10},
                    // The pool scene starts the player in deep water; it sinks from there.
                    Jump{"WaterJump", "pool", "jump_early", 13, 4},
                    // The first press (0.205 s) jumps in frame 13; the second sets 8 whatever the
                    // speed: still rising fast (about 8.5), near the top (about 1.5), falling (about -2).
                    Jump{"DoubleJumpWhileRising", "room", "double_jump_rising", 19, 8},
                    Jump{"DoubleJumpNearTheTop", "room", "double_jump_top", 43, 8},
                    Jump{"DoubleJumpWhileFalling", "room", "double_jump_falling", 55, 8},
                    // Space held through most of the rise: the second press still gives the double jump.
                    Jump{"DoubleJumpAfterAHeldPress", "room", "double_jump_held", 43, 8}),
    [](const testing::TestParamInfo<Jump>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- jump height
// A tap and a held press rise alike: the adapter never reports the button held, and a held press no
// longer starts the double jump in the frame after the ground jump. A jump at 10 against gravity
// 9.81 x 1.8 tops out 34 frames after the press (frame 31), 10^2 / (2 x 17.658) above the floor
// (plus half a frame's rise, as the motion is stepped).
struct Peak {
  const char* name;
  const char* replay;
};

void PrintTo(const Peak& c, std::ostream* os) { *os << c.name; }

class JumpPeak : public testing::TestWithParam<Peak> {};

TEST_P(JumpPeak, ReachesTheGroundJumpsFullHeight) {
  const float g = 9.81f * 1.8f, v = 10, dt = 1.0f / 60;
  RunResult r = Play("room", GetParam().replay, Frames(31 + 34));
  Json p = r.Subject("player");
  ASSERT_TRUE(p.is_object()) << r.log;
  EXPECT_NEAR(At(p["velocity"], 1), 0, g * dt);  // at the top
  EXPECT_NEAR(At(p["position"], 1) - 2, v * v / (2 * g) + v * dt / 2, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, JumpPeak,
                         testing::Values(Peak{"Tap", "jump"}, Peak{"HeldPress", "jump_held"}),
                         [](const testing::TestParamInfo<Peak>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- platforms
// The lift (a 4 x 2 box, its top 1 above its centre) runs between 3 and 9 at 2 units per second with
// the player standing on it: up for 3 s, then down.
TEST(LiftScenario, CarriesAStandingPlayerUpAndDown) {
  RunResult rising = Play("lift", "", Seconds(2.0));
  Json lift = rising.Object("Lift");
  ASSERT_TRUE(lift.is_object());
  EXPECT_NEAR(At(lift["position"], 1), 3 + 2 * 2.0f, 0.05f);
  EXPECT_NEAR(At(rising.Subject("player")["position"], 1), At(lift["position"], 1) + 1, 0.01f);

  // Going down the player falls after the lift: it lands on it again every few frames.
  RunResult falling = Play("lift", "", Seconds(4.5));
  lift = falling.Object("Lift");
  EXPECT_NEAR(At(lift["position"], 1), 9 - 2 * 1.5f, 0.05f);
  EXPECT_NEAR(At(falling.Subject("player")["position"], 1), At(lift["position"], 1) + 1, 0.15f);
}

// A lift coming down on a player who stands on the floor (top at 2) turns back at the player's head
// (2.8 above its feet) instead of pressing it into the floor; also when the player walks in under it.
// Between the lift's move and the player's, they may overlap by one frame's travel of the lift.
struct Squeeze {
  const char* name;
  const char* scene;
  const char* replay;
  float fromX, toX;  // where the player is at the first and at the last moment
};

void PrintTo(const Squeeze& c, std::ostream* os) { *os << c.name; }

class LiftComingDown : public testing::TestWithParam<Squeeze> {};

TEST_P(LiftComingDown, NeverPressesThePlayerIntoTheFloor) {
  const Squeeze& c = GetParam();
  const float liftHalfWidth = 2, liftHalfHeight = 1, playerHalfWidth = 0.65f, playerHeight = 2.8f;
  const float frameTravel = 2.0f / 60;
  const double moments[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 6.0, 8.0};
  float lowestLift = 100;
  for (double t : moments) {
    SCOPED_TRACE(t);
    RunResult r = Play(c.scene, c.replay, Seconds(t));
    Json p = r.Subject("player"), lift = r.Object("Lift");
    ASSERT_TRUE(p.is_object() && lift.is_object()) << r.log;
    const float feet = At(p["position"], 1), liftBottom = At(lift["position"], 1) - liftHalfHeight;
    EXPECT_NEAR(feet, 2, 1e-3f);
    const bool under =
        std::fabs(At(p["position"], 0) - At(lift["position"], 0)) < liftHalfWidth + playerHalfWidth;
    if (under) {
      EXPECT_GE(liftBottom, feet + playerHeight - frameTravel);
      lowestLift = std::min(lowestLift, liftBottom);
    }
    if (t == moments[0]) {
      EXPECT_NEAR(At(p["position"], 0), c.fromX, 0.1f);
    }
    if (t == moments[std::size(moments) - 1]) {
      EXPECT_NEAR(At(p["position"], 0), c.toX, 0.1f);
    }
  }
  EXPECT_LT(lowestLift, 2 + playerHeight + 0.5f);  // it did come down onto the player
}

INSTANTIATE_TEST_SUITE_P(Scenarios, LiftComingDown,
                         testing::Values(Squeeze{"OnAStandingPlayer", "lift_down_on_player", "", 20, 20},
                                         // Walking right at 3 from x = 13, the player is under the lift (x
                                         // = 18..22) when it comes down at 2 s, and walks on.
                                         Squeeze{"OnAPlayerWalkingUnderIt", "lift_walk_under", "walk_right",
                                                 14.1f, 36.6f}),
                         [](const testing::TestParamInfo<Squeeze>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- ceilings
// Under the low ceiling (its bottom at y = 6) the jump's head bump pushes the 2.8 tall player down
// at once and it falls back; the bump is logged once.
TEST(LowCeilingScenario, AHeadBumpEndsTheJump) {
  RunResult r = Play("low_ceiling", "jump", Seconds(0.75));
  Json p = r.Subject("player");
  ASSERT_TRUE(p.is_object()) << r.log;
  EXPECT_LE(At(p["position"], 1), 6 - 2.8f + 1e-3f);
  EXPECT_LT(At(p["velocity"], 1), 0.0f);
  const std::string bump = " ! --- hasHitHead = False";
  EXPECT_NE(r.log.find(bump), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find(bump), r.log.rfind(bump)) << r.log;

  RunResult later = Play("low_ceiling", "jump", Seconds(1.5));
  EXPECT_NEAR(At(later.Subject("player")["position"], 1), 2.0f, 1e-4f);
}

// ---------------------------------------------------------------- focus
// Away from the focus the game holds still (the pause flag, no menu) and the audio waits; back in
// focus both go on.
TEST(FocusScenario, FocusLossPausesAndSilencesUntilTheFocusIsBack) {
  RunResult away = Play("room", "focus_while_walking", Seconds(1.2));
  RunResult later = Play("room", "focus_while_walking", Seconds(1.9));
  RunResult back = Play("room", "focus_while_walking", Seconds(3.0));
  EXPECT_TRUE(away.dump["state"]["pause"]);
  EXPECT_TRUE(away.dump["state"]["audio"]["paused"]);
  EXPECT_NEAR(At(later.Subject("player")["position"], 0), At(away.Subject("player")["position"], 0), 1e-5f);
  EXPECT_FALSE(back.dump["state"]["pause"]);
  EXPECT_FALSE(back.dump["state"]["audio"]["paused"]);
  EXPECT_GT(At(back.Subject("player")["position"], 0), At(later.Subject("player")["position"], 0) + 1);
}

}  // namespace
}  // namespace vel::scenario
