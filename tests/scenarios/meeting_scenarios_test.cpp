// Meeting friends, replayed in the hall (levels/hall.tmx: a tile is 2 units, the floor's top at y = 2,
// the walls' inner faces at x = 2 and x = 118). The player walks right from x = 8 at 3 units a second.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

const std::string kScenes = "tests/scenarios/scenes/";
const std::string kReplays = "tests/scenarios/replays/";

RunResult Meet(const std::string& scene, const std::string& replay, double seconds,
               const std::string& size = "64x36") {
  RunArgs a{kScenes + scene + ".json", replay.empty() ? "" : kReplays + replay + ".txt", Seconds(seconds)};
  a.size = size;
  RunResult r = RunGame(a);
  EXPECT_EQ(r.exitCode, 0) << r.log;
  // Replay events past the end of a short run are reported; nothing else may be.
  std::istringstream lines(r.log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("[warning]") != std::string::npos) {
      EXPECT_NE(line.find("Replay "), std::string::npos) << line;
    }
  return r;
}

Json Bubble(const RunResult& r) { return r.dump["meeting"]["bubble"]; }
int FriendId(const RunResult& r, const std::string& path) { return r.Subject(path).value("instanceId", -2); }

// ---------------------------------------------------------------- two friends one after the other
// The penguin (1.6 wide) stands at x = 12 and the fox (2.2 wide) at x = 14.5: walking right the player
// meets the penguin, then the fox while still touching the penguin, then leaves the penguin, then the fox.
struct Moment {
  const char* name;
  double seconds;
  const char* active;  // the friend whose contact is active, "" for none
  const char* text;    // the start of the bubble's text, "" when hidden
};

void PrintTo(const Moment& c, std::ostream* os) { *os << c.name; }

class TwoFriends : public testing::TestWithParam<Moment> {};

TEST_P(TwoFriends, TheLaterGreetingWinsAndLeavingTheEarlierKeepsIt) {
  const Moment& c = GetParam();
  RunResult r = Meet("meet_two", "walk_right", c.seconds);
  const Json b = Bubble(r);
  const int id = r.dump["meeting"]["enterInstanceId"];
  EXPECT_EQ(id, *c.active ? FriendId(r, std::string("Friends/") + c.active) : -1);
  EXPECT_EQ(b["shown"], *c.text != 0);
  if (*c.text) {
    EXPECT_EQ(b["text"].get<std::string>().rfind(c.text, 0), 0u) << b["text"];
  }
  EXPECT_EQ(r.CountPlayed("Audio/Sfx/hello_penguin"), c.seconds > 1.0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TwoFriends,
                         testing::Values(Moment{"BeforeAnyone", 0.9, "", ""},
                                         Moment{"ThePenguin", 1.5, "Penguin", "Hi, I'm the little Penguin"},
                                         Moment{"TheFoxWhileTouchingBoth", 2.0, "Fox", "Hi, I'm the Fox"},
                                         Moment{"ThePenguinLeftTheFoxStays", 2.4, "Fox", "Hi, I'm the Fox"},
                                         Moment{"AllLeft", 3.0, "", ""}),
                         [](const testing::TestParamInfo<Moment>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- a key taken on the way to its friend
// The carrot (a key with a text) lies at x = 12, the locked bunny waits at x = 20 for it. Return at 1.5 s
// takes the carrot; walking on, the player reaches the bunny, the carrot is thrown from the player into
// it, the bunny is unlocked and thanks for 1.5 s, and the carrot (no thanks text of its own) is gone.
TEST(KeyScenario, TakenOnTheWayItUnlocksItsFriend) {
  RunResult greeting = Meet("meet_key", "take_on_the_way", 1.4);
  EXPECT_TRUE(Bubble(greeting)["shown"]);
  EXPECT_TRUE(Bubble(greeting)["button"]);
  EXPECT_EQ(greeting.dump["meeting"]["enteredKey"], "Friends/Carrot");

  RunResult carrying = Meet("meet_key", "take_on_the_way", 2.5);
  EXPECT_EQ(carrying.dump["meeting"]["carried"], "Main Camera/GameMenu/Inventory/Carrot");
  EXPECT_TRUE(carrying.dump["meeting"]["inventoryFrameShown"]);
  EXPECT_TRUE(carrying.Subject("Main Camera/GameMenu/Inventory/Carrot")["Pause"]);
  EXPECT_FALSE(Bubble(carrying)["shown"]);

  RunResult thanks = Meet("meet_key", "take_on_the_way", 4.0);
  Json bunny = thanks.Subject("Friends/Bunny");
  EXPECT_FALSE(bunny["isLocked"]);
  EXPECT_TRUE(Bubble(thanks)["shown"]);
  EXPECT_TRUE(Bubble(thanks)["hidePending"]);
  EXPECT_EQ(Bubble(thanks)["text"], "Hooray, my carrot is back! Thank you, Velmira!");
  EXPECT_EQ(thanks.dump["meeting"]["carried"], nullptr);
  EXPECT_FALSE(thanks.dump["meeting"]["inventoryFrameShown"]);
  EXPECT_TRUE(thanks.Object("Main Camera/GameMenu/Inventory/Carrot").is_null());
  EXPECT_TRUE(thanks.Object("Carrot").is_null());  // used up
  EXPECT_EQ(thanks.CountPlayed("Audio/Sfx/thanks_bunny"), 1);
  EXPECT_TRUE(thanks.LogHas("<color=#FFEB04FF> ----> open KEY !</color>"));

  RunResult later = Meet("meet_key", "take_on_the_way", 5.5);
  EXPECT_FALSE(Bubble(later)["shown"]);
  EXPECT_GT(At(later.Subject("player")["position"], 0), 21.0f);  // the bunny no longer stops the player
}

// Return by a key friend takes it; Return while carrying throws it from the player's position in the
// facing direction; the thrown key touching the player plays its sound and opens no bubble.
TEST(KeyScenario, ReturnTakesAndThrows) {
  RunResult taken = Meet("meet_key", "take_and_throw", 2.9);
  EXPECT_EQ(taken.dump["meeting"]["carried"], "Main Camera/GameMenu/Inventory/Carrot");
  const float playerX = At(taken.Subject("player")["position"], 0);
  RunResult thrown = Meet("meet_key", "take_and_throw", 3.1);
  EXPECT_EQ(thrown.dump["meeting"]["carried"], nullptr);
  Json carrot = thrown.Subject("Carrot");
  ASSERT_TRUE(carrot.is_object()) << thrown.dump["friends"];
  EXPECT_TRUE(carrot["wasThrow"]);
  EXPECT_FALSE(carrot["Pause"]);
  EXPECT_GT(At(carrot["position"], 0), playerX);  // flying right, the way the player faces
  EXPECT_LT(At(carrot["position"], 0), playerX + 3 * 0.1f + 0.05f);
  EXPECT_EQ(thrown.CountPlayed("Audio/Sfx/select"), 3);  // the greeting, the taking, the thrown key's touch
  EXPECT_FALSE(Bubble(thrown)["shown"]);
  EXPECT_EQ(thrown.dump["meeting"]["enterInstanceId"], -1);
}

// ---------------------------------------------------------------- damage and rewards
// The locked bear (healthScore -5) stops the player at about 1 s; the first contact step after 2 s of
// real time takes 5, then again each time more than 2 s have passed.
TEST(RewardScenario, ContactDamageEveryTwoSeconds) {
  struct Case {
    double seconds;
    int health;
  };
  for (Case c : {Case{1.8, 100}, Case{2.3, 95}, Case{3.9, 95}, Case{4.3, 90}, Case{6.3, 85}}) {
    SCOPED_TRACE(c.seconds);
    RunResult r = Meet("meet_hurt", "walk_right", c.seconds);
    EXPECT_EQ(r.dump["state"]["health"], c.health);
    EXPECT_EQ(r.CountPlayed("Audio/Sfx/ouch"), (100 - c.health) / 5);
  }
}

TEST(RewardScenario, APickUpPaysTenPointsWithTheBonusSoundAndLeavesPlay) {
  RunResult r = Meet("meet_pick", "walk_right", 2.0);
  EXPECT_EQ(r.dump["state"]["score"], 10);
  EXPECT_EQ(r.dump["state"]["health"], 100);
  EXPECT_EQ(r.CountPlayed("Audio/Sfx/bonus"), 1);
  Json gift = r.Subject("Main Camera/Gift");
  ASSERT_TRUE(gift.is_object()) << r.dump["friends"];
  EXPECT_TRUE(gift["Pause"]);
  EXPECT_FALSE(Bubble(r)["shown"]);
}

// ---------------------------------------------------------------- the yes-button by mouse and by touch
// The player starts on the carrot, whose bubble shows the button; a click (or a tap) on the button's
// place on the screen takes the carrot. The button's place comes from a first run's dump.
TEST(KeyScenario, TheYesButtonTakesTheKeyByMouseAndByTouch) {
  const std::string size = "640x360";
  RunResult first = Meet("bubble_key", "", 0.5, size);
  ASSERT_TRUE(Bubble(first)["button"]);
  Json button = first.Object("BubbleText/YesNoBtns/btnPic");
  Json cam = first.Object("Main Camera");
  ASSERT_TRUE(button.is_object() && cam.is_object());
  const float h = first.dump["state"]["screen"]["ScreenHeight"],
              w = first.dump["state"]["screen"]["ScreenWidth"];
  const int px = static_cast<int>((At(button["position"], 0) - At(cam["position"], 0)) / w * 640 + 320);
  const int py = static_cast<int>((At(button["position"], 1) - At(cam["position"], 1)) / h * 360 + 180);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vel-yes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* way : {"mouse", "touch"}) {
    SCOPED_TRACE(way);
    const fs::path replay = dir / (std::string(way) + ".txt");
    std::ofstream(replay) << (std::string(way) == "mouse"
                                  ? "0.6 mouse down 0 " + std::to_string(px) + " " + std::to_string(py) +
                                        "\n0.7 mouse up 0 " + std::to_string(px) + " " + std::to_string(py) +
                                        "\n"
                                  : "0.6 touch began 0 " + std::to_string(px) + " " + std::to_string(py) +
                                        "\n0.7 touch ended 0 " + std::to_string(px) + " " +
                                        std::to_string(py) + "\n");
    RunArgs a{kScenes + "bubble_key.json", replay.string(), Seconds(1.0)};
    a.size = size;
    RunResult r = RunGame(a);
    EXPECT_EQ(r.dump["meeting"]["carried"], "Main Camera/GameMenu/Inventory/Carrot") << r.log;
    EXPECT_FALSE(Bubble(r)["shown"]);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vel::scenario
