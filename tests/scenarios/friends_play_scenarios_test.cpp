// What a child meets in play with friends, replayed in small rooms: a used key is never taken back, a
// hidden bubble's button takes nothing, a thrown key rests on the ground and falls off an edge, the flight
// home after a game over is quiet for friends, and a talking friend is not hidden by her own bubble.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

const std::string kScenes = "tests/scenarios/scenes/";
const std::string kReplays = "tests/scenarios/replays/";

RunResult Play(const std::string& scene, const std::string& replay, double seconds,
               const std::string& size = "64x36", const std::string& extra = "") {
  RunArgs a{kScenes + scene + ".json", replay.empty() ? "" : kReplays + replay + ".txt", Seconds(seconds)};
  a.size = size;
  a.extra = extra;
  RunResult r = RunGame(a);
  EXPECT_EQ(r.exitCode, 0) << r.log;
  EXPECT_FALSE(r.HasWarningBesides("Replay ")) << r.log;
  return r;
}

Json Bubble(const RunResult& r) { return r.dump["meeting"]["bubble"]; }

// ---------------------------------------------------------------- a used key
// The carrot (a key with a thanks text of its own, so it stays in the level) is taken on the way and
// thrown into the locked bunny at about 3.7 s; it touched the player before it unlocked the bunny.
// Return at 4.3 s must not put it back into the slot, nor hide the bunny's thanks.
TEST(UsedKey, ReturnDoesNotTakeItBack) {
  RunResult unlocked = Play("meet_used_key", "unlock_then_return", 4.2);
  EXPECT_FALSE(unlocked.Subject("Friends/Bunny")["isLocked"]);
  EXPECT_FALSE(unlocked.Subject("Carrot")["isKey"]);
  EXPECT_EQ(unlocked.dump["meeting"]["enteredKey"], nullptr);  // the touch no longer offers it

  RunResult after = Play("meet_used_key", "unlock_then_return", 4.6);
  EXPECT_EQ(after.dump["meeting"]["carried"], nullptr);
  EXPECT_EQ(after.dump["meeting"]["inventory"], nullptr);
  EXPECT_FALSE(after.dump["meeting"]["inventoryFrameShown"]);
  EXPECT_TRUE(after.Subject("Carrot").is_object()) << after.dump["friends"];
  EXPECT_TRUE(Bubble(after)["shown"]);
  EXPECT_EQ(Bubble(after)["text"], "Hooray, my carrot is back! Thank you, Velmira!");
}

// ---------------------------------------------------------------- a hidden bubble's button
// The player starts on the carrot, whose bubble shows the yes-button, then walks about 5 units away:
// the bubble hides. A click where the button was takes nothing.
TEST(HiddenBubble, ItsButtonTakesNothing) {
  const std::string size = "640x360";
  RunResult shown = Play("bubble_key", "", 0.5, size);
  ASSERT_TRUE(Bubble(shown)["button"]);
  const Json button = shown.Object("BubbleText/YesNoBtns/btnPic");
  ASSERT_TRUE(button.is_object());
  RunResult away = Play("bubble_key", "walk_away_left", 2.6, size);
  ASSERT_FALSE(Bubble(away)["shown"]);
  EXPECT_FALSE(Bubble(away)["button"]);
  const Json cam = away.Object("Main Camera");
  const float h = away.dump["state"]["screen"]["ScreenHeight"],
              w = away.dump["state"]["screen"]["ScreenWidth"];
  const int px = static_cast<int>((At(button["position"], 0) - At(cam["position"], 0)) / w * 640 + 320);
  const int py = static_cast<int>((At(button["position"], 1) - At(cam["position"], 1)) / h * 360 + 180);
  ASSERT_TRUE(px > 0 && px < 640 && py > 0 && py < 360) << px << " " << py;

  namespace fs = std::filesystem;
  const fs::path replay =
      fs::temp_directory_path() / ("vel-hidden-yes-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(replay) << "0.6 key down Left\n2.3 key up Left\n2.6 mouse down 0 " << px << " " << py
                        << "\n2.7 mouse up 0 " << px << " " << py << "\n";
  RunArgs a{kScenes + "bubble_key.json", replay.string(), Seconds(3.0)};
  a.size = size;
  RunResult clicked = RunGame(a);
  fs::remove(replay);
  EXPECT_EQ(clicked.dump["meeting"]["carried"], nullptr) << clicked.log;
  EXPECT_EQ(clicked.dump["meeting"]["inventory"], nullptr);
  EXPECT_TRUE(clicked.Subject("Friends/Carrot").is_object());
}

// ---------------------------------------------------------------- thrown friends land
// The carrot's box reaches 1.1 below its centre. Thrown from the player's feet in the hall (floor top
// at y = 2) it rests with its box's bottom on the floor, not with its centre in it.
TEST(ThrownFriend, RestsOnItsBoxsBottom) {
  RunResult r = Play("meet_key", "take_and_throw", 7.0);
  const Json carrot = r.Subject("Carrot");
  ASSERT_TRUE(carrot.is_object()) << r.dump["friends"];
  EXPECT_TRUE(carrot["grounded"]);
  EXPECT_NEAR(At(carrot["position"], 1) - 1.1f, 2.0f, 0.01f);
}

// On the ledge (top at y = 8, its edge at x = 20) the carrot is thrown right from x = 16.2; it slides
// on until its middle is past the edge and falls to the floor (top at y = 2).
TEST(ThrownFriend, FallsOffAnEdgeItHasPassed) {
  RunResult onLedge = Play("ledge_key", "throw_off_the_ledge", 2.2);
  const Json sliding = onLedge.Subject("Carrot");
  ASSERT_TRUE(sliding.is_object()) << onLedge.dump["friends"];
  EXPECT_NEAR(At(sliding["position"], 1) - 1.1f, 8.0f, 0.01f);  // resting on the ledge, not sunk into it

  RunResult r = Play("ledge_key", "throw_off_the_ledge", 7.0);
  const Json carrot = r.Subject("Carrot");
  ASSERT_TRUE(carrot.is_object()) << r.dump["friends"];
  EXPECT_GT(At(carrot["position"], 0), 20.0f);
  EXPECT_NEAR(At(carrot["position"], 1) - 1.1f, 2.0f, 0.01f);
  EXPECT_TRUE(carrot["grounded"]);
}

// ---------------------------------------------------------------- the flight home
// In the pool a penguin that greets and hurts (-5 every 2 s) floats on the way between the floor and
// the start marker. The water takes all health; on the 2 s flight home through the penguin nobody
// greets or hurts her, the soft homeward sound plays once, and the heart fills up with its number.
double GameOverTime(const RunResult& r) {
  for (const Json& a : r.dump["audio"])
    if (a["clip"] == "Audio/Sfx/homeward") return a["time"].get<double>();
  return -1;
}

TEST(FlightHome, IsQuietForFriendsAndRefillsTheHeart) {
  RunResult whole = Play("pool_penguin", "", 70.0);
  const double over = GameOverTime(whole);
  ASSERT_GT(over, 10.0) << whole.dump["audio"];
  EXPECT_EQ(whole.CountPlayed("Audio/Sfx/homeward"), 1);
  for (const Json& a : whole.dump["audio"]) {
    const double t = a["time"].get<double>();
    if (t <= over || t >= over + 2.0) continue;
    EXPECT_NE(a["clip"], "Audio/Sfx/hello_penguin") << t;
    EXPECT_NE(a["clip"], "Audio/Sfx/ouch") << t;
  }

  RunResult flying = Play("pool_penguin", "", over + 1.0);
  EXPECT_LT(flying.dump["state"]["health"].get<int>(), 0);
  EXPECT_TRUE(flying.dump["meeting"]["counters"]["flyingHome"]);
  EXPECT_FALSE(Bubble(flying)["shown"]);
  const float fill = flying.dump["meeting"]["counters"]["heartFill"];
  EXPECT_GT(fill, 0.3f);  // filling up from the last value, 2 or less
  EXPECT_LT(fill, 1.0f);
  EXPECT_NEAR(std::stoi(flying.dump["meeting"]["counters"]["healthShown"].get<std::string>()), fill * 100,
              1.0f);

  RunResult home = Play("pool_penguin", "", over + 1.95);
  EXPECT_GT(home.dump["meeting"]["counters"]["heartFill"].get<float>(), 0.99f);
  EXPECT_FALSE(home.LogHas("reloading scene"));
}

// ---------------------------------------------------------------- who a key is for, and where
// The winter level's squirrel and mitten, met in the hall: each greeting says whom the key is for and
// that the friend waits ahead to the right, in English and in Russian.
struct Greeting {
  const char* lang;
  double seconds;  // the squirrel at x = 12 first, then the mitten at x = 24
  const char* who;
  const char* where;
};

void PrintTo(const Greeting& g, std::ostream* os) { *os << g.lang << " " << g.seconds; }

class KeyGreeting : public testing::TestWithParam<Greeting> {};

TEST_P(KeyGreeting, SaysWhomItIsForAndWhere) {
  const Greeting& g = GetParam();
  RunResult r =
      Play("meet_squirrel_mitten", "walk_right", g.seconds, "64x36", std::string("--lang ") + g.lang);
  const std::string text = Bubble(r)["text"];
  EXPECT_NE(text.find(g.who), std::string::npos) << text;
  EXPECT_NE(text.find(g.where), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, KeyGreeting,
                         testing::Values(Greeting{"en", 1.5, "the Fawn", "to the right"},
                                         Greeting{"ru", 1.5, "Оленёнку", "справа"},
                                         Greeting{"en", 5.4, "Bunny", "to the right"},
                                         Greeting{"ru", 5.4, "Зайки", "справа"}));

}  // namespace
}  // namespace vel::scenario
