/*
 * Drives a journey through a real World and checks where the player ends up, what is kept on disk
 * and when hints appear. The fixture points the journey's static paths at a scratch folder,
 * creates the player and the resume place, then starts the level; tests then act through
 * JourneySignals or by stepping the world at 60 steps a second. Saved progress is read back
 * through a fresh ProgressStore, so the file is checked and not only memory. Paths and shared
 * character state are static, so they are put back after each test.
 */
#include "journey/journey.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "body/character_settings.h"
#include "core/hints_setting.h"
#include "core/journey_signals.h"
#include "journey/hint_goal.h"
#include "journey/hints.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

struct JourneyTest : ::testing::Test {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("vel-journey-" + std::to_string(::getpid()));
  std::unique_ptr<World> world;
  // Owned by the world, so it dangles once the world is reset or the object destroyed.
  GameObject* resume = nullptr;
  Journey* journey = nullptr;

  void SetUp() override {
    // Progress left by an earlier run with the same process id would otherwise count as stars
    // already gained.
    fs::remove_all(dir);
    MCtrl::ResetSharedState();
    // Both paths are static and have to be set before the journey is made and started below.
    Journey::progressFolder = dir.string();
    Journey::listPath = "no/such/journey.json";  // the winter level alone
    world = std::make_unique<World>();
    GameObject* p = world->CreateObject("Player");
    // The shared player pointer is filled only after the reset above, and Player() reads it back
    // from there.
    MCtrl::playerChSet = p->AddComponent<CharacterSettings>();
    resume = world->CreateObject(Journey::kResumePlaceName);
    resume->transform()->SetLocalPosition({100, 20, 0});
    LogCapture quiet;  // the missing list's warning
    journey = Journey::Of(world.get());
    journey->StartLevel();
  }
  void TearDown() override {
    world.reset();
    MCtrl::ResetSharedState();
    // Static paths outlive the fixture, so a later test would otherwise inherit this folder and
    // the missing list.
    Journey::progressFolder.clear();
    Journey::listPath = LevelList::kPath;
    fs::remove_all(dir);
  }
  Transform* Player() { return MCtrl::playerChSet->transform(); }
};

TEST_F(JourneyTest, OnlyAMenuOpenedByTheExitMovesThePlayerToTheResumePlaceWhereverItIs) {
  struct Case {
    const char* what;
    Vector3 player;
    bool exit;
  };
  // The cases share one journey, so each pass also shows that the exit touched in an earlier pass
  // has been used up: the two pauses come after three exits and still must not move her.
  for (const Case& c : {Case{"exit, marker to her right", {90, 20, -1}, true},
                        Case{"exit, marker to her left", {120, 20, -1}, true},
                        Case{"exit, marker far below", {90, 60, -1}, true},
                        Case{"pause beside the marker", {90, 20, -1}, false},
                        Case{"pause far from it", {10, 5, -1}, false}}) {
    SCOPED_TRACE(c.what);
    Player()->SetLocalPosition(c.player);
    if (c.exit) JourneySignals::ExitTouched();
    EXPECT_EQ(JourneySignals::ContinuePressed(world.get()), c.exit);
    // Only x and y come from the marker: it stands at (100, 20, 0), and she lands at (100, 20,
    // -1), keeping her own z.
    EXPECT_EQ(Player()->LocalPosition(), c.exit ? Vector3(100, 20, -1) : c.player);
    // A later pause never moves her again.
    Player()->SetLocalPosition(c.player);
    EXPECT_FALSE(JourneySignals::ContinuePressed(world.get()));
    EXPECT_EQ(Player()->LocalPosition(), c.player);
  }
  // Still ended after the pauses, which do not undo the exit.
  EXPECT_TRUE(journey->Ended());
}

TEST_F(JourneyTest, TheExitWithoutAResumePlaceWarnsOnceAndLeavesThePlayer) {
  // The marker goes after StartLevel has run, so it is missing only when Continue needs it.
  world->DestroyImmediate(resume);
  Player()->SetLocalPosition({10, 20, -1});
  JourneySignals::ExitTouched();
  LogCapture log;
  JourneySignals::ContinuePressed(world.get());
  EXPECT_EQ(Player()->LocalPosition(), Vector3(10, 20, -1));
  int named = 0;
  // Each match adds 1, so warnings about other things do not disturb the count.
  for (const std::string& w : log.Warnings()) named += w.find(Journey::kResumePlaceName) != std::string::npos;
  EXPECT_EQ(named, 1);
}

TEST_F(JourneyTest, AFriendHelpedIsAStarKeptInTheFileAtOnce) {
  EXPECT_FALSE(fs::exists(dir / "progress.json"));  // nothing gained yet
  GameObject* snowman = world->CreateObject("Snowman");
  auto* s = snowman->AddComponent<CharacterSettings>();
  JourneySignals::FriendHelped(s);
  JourneySignals::FriendHelped(s);  // once only
  Progress kept;
  // An assertion, because the checks on kept mean nothing if the load failed.
  ASSERT_EQ(ProgressStore(dir.string()).Load(kept), ProgressStore::State::Loaded);
  EXPECT_EQ(kept.Stars("winter"), 1);
  EXPECT_EQ(kept.current, "winter");
  EXPECT_EQ(journey->HelpedHere().size(), 1u);
  // Forgetting clears earlier progress but writes this play's helped friend again, so the file
  // still loads with one star.
  journey->ForgetProgress();
  ASSERT_EQ(ProgressStore(dir.string()).Load(kept), ProgressStore::State::Loaded);
  EXPECT_EQ(kept.Stars("winter"), 1);  // the friend helped in this play stays helped
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

TEST(HintGoalTest, TheNextGoalComesFromTheLocksAndTheirKeys) {
  World world;
  auto make = [&](const char* name, float x) {
    GameObject* go = world.CreateObject(name);
    go->transform()->SetLocalPosition({x, 0, 0});
    return go->AddComponent<CharacterSettings>();
  };
  CharacterSettings* player = make("Player", 0);
  CharacterSettings* snowman = make("Snowman", 10);
  CharacterSettings* carrot = make("Carrot", 30);
  CharacterSettings* bunny = make("Bunny", 40);
  CharacterSettings* mitten = make("Mitten", 20);
  GameObject* exit = world.CreateObject("Exit");
  // The same field has two meanings here: on a locked friend, key is the transform it waits for;
  // on the player, it is the one carried.
  snowman->isLocked = bunny->isLocked = true;
  snowman->key = carrot->transform();
  bunny->key = mitten->transform();
  // Carrot comes before Mitten in the list but lies farther from the origin, 30 against 20, so
  // taking the first key found would fail the nearest-key cases.
  const std::vector<CharacterSettings*> friends{snowman, carrot, bunny, mitten};
  struct Case {
    const char* what;
    std::function<void()> set;
    GameObject* goal;
    HintGoal::Kind kind;
  };
  // Each case changes the state left by the one before, so their order matters: the last finds
  // every lock open only because the fourth already opened Bunny.
  const Case cases[] = {
      {"nothing carried: the nearest key a lock waits for", [] {}, mitten->gameObject(), HintGoal::Kind::Key},
      {"a key in the slot: its lock", [&] { player->key = carrot->transform(); }, snowman->gameObject(),
       HintGoal::Kind::Lock},
      {"a key no lock waits for in the slot: the nearest key", [&] { player->key = exit->transform(); },
       mitten->gameObject(), HintGoal::Kind::Key},
      {"one lock open: the other's key",
       [&] {
         player->key = nullptr;
         bunny->isLocked = false;
       },
       carrot->gameObject(), HintGoal::Kind::Key},
      {"every lock open: the way out", [&] { snowman->isLocked = false; }, exit, HintGoal::Kind::WayOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    const HintGoal g = FindHintGoal(friends, player, {0, 0, 0}, exit);
    EXPECT_EQ(g.target, c.goal);
    EXPECT_EQ(g.kind, c.kind);
  }
  // With both locks open by now, the exit was the only goal left, so passing null for it leaves no
  // target.
  EXPECT_EQ(FindHintGoal(friends, player, {0, 0, 0}, nullptr).target, nullptr);  // no way out known
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// Standing still beside a lock and its key: the sparkle at 10 s, and at 20 s the friend call (the hook
// the voices use) comes once, for the goal; a key taken starts the wait again.
TEST_F(JourneyTest, AtTwentySecondsAFriendCallsOnceAndAnythingNewStartsTheWaitAgain) {
  GameObject* lockObj = world->CreateObject("Snowman");
  auto* lock = lockObj->AddComponent<CharacterSettings>();
  GameObject* keyObj = world->CreateObject("Carrot");
  keyObj->transform()->SetLocalPosition({5, 0, 0});
  auto* key = keyObj->AddComponent<CharacterSettings>();
  lock->isLocked = true;
  lock->key = keyObj->transform();
  std::vector<CharacterSettings*> calls;
  Journey::onFriendCalls = [&](CharacterSettings* goal) { calls.push_back(goal); };
  // Runs whole steps only: 9.5 s is 570 steps of 1/60 s.
  auto seconds = [&](double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world->Step(1.0 / 60);
  };
  seconds(0.1);  // the journey adds its hints
  GameObject* hintsObj = world->Find(Hints::kObjectName);
  ASSERT_NE(hintsObj, nullptr);
  Hints* hints = hintsObj->GetComponent<Hints>();
  // 9.6 s in all, just short of the sparkle; the next second brings it to 10.6 s.
  seconds(9.5);
  EXPECT_FALSE(hints->SparkleShown());
  seconds(1);
  EXPECT_TRUE(hints->SparkleShown());
  EXPECT_EQ(hints->Goal().target, keyObj);
  // The wait reaches 20.6 s, past the call, and the 5 s after it show that the call does not
  // repeat.
  seconds(10);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], key);
  seconds(5);
  EXPECT_EQ(calls.size(), 1u);                    // once
  MCtrl::playerChSet->key = keyObj->transform();  // the key taken
  seconds(0.1);
  EXPECT_FALSE(hints->SparkleShown());
  EXPECT_LT(hints->Idle(), 1);
  seconds(20.5);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], lock);  // now the lock that waits for it
  // The hook is static and its lambda refers to the local vector, so it must not outlive this
  // test.
  Journey::onFriendCalls = nullptr;
}

TEST_F(JourneyTest, HintsTurnedOffInTheParentsCornerNeverShow) {
  GameObject* lockObj = world->CreateObject("Snowman");
  auto* lock = lockObj->AddComponent<CharacterSettings>();
  lock->isLocked = true;
  lock->key = world->CreateObject("Carrot")->transform();
  // The lock and key above give the hints a goal, so their absence comes from the setting and not
  // from having nothing to show.
  HintsSetting::Set(false);
  // 25 s passes both the 10 s and the 20 s mark.
  for (int i = 0; i < 25 * 60; ++i) world->Step(1.0 / 60);
  Hints* hints = world->Find(Hints::kObjectName)->GetComponent<Hints>();
  EXPECT_FALSE(hints->SparkleShown());
  EXPECT_FALSE(hints->ArrowShown());
  // Also leaves the setting on for the tests that follow.
  HintsSetting::Set(true);  // on again: a sparkle after the wait
  for (int i = 0; i < 11 * 60; ++i) world->Step(1.0 / 60);
  EXPECT_TRUE(hints->SparkleShown());
}

TEST_F(JourneyTest, TheParentsCornerForgetsTheProgress) {
  GameObject* snowman = world->CreateObject("Snowman");
  JourneySignals::FriendHelped(snowman->AddComponent<CharacterSettings>());
  // Without this restart the snowman would count as helped in the current play and keep its star
  // through the forgetting.
  journey->StartLevel();  // played again from its start: nothing helped in this play yet
  JourneySignals::ForgetProgress();
  EXPECT_EQ(journey->Kept().Stars("winter"), 0);
  EXPECT_FALSE(fs::exists(dir / "progress.json"));  // back to nothing gained
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// A progress file naming friends the level does not have: their stars are left out with one warning
// once the level is built; the real ones stay.
TEST(JourneyFileTest, FriendsTheLevelDoesNotHaveAreLeftOut) {
  const fs::path dir = fs::temp_directory_path() / ("vel-journey-file-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // journey loads it.
  std::ofstream(dir / "progress.json")
      << R"({"version":1,"current":"winter","reached":["winter"],"helped":{"winter":["Snowman","Ghost","Penguin"]}})";
  MCtrl::ResetSharedState();
  Journey::progressFolder = dir.string();
  Journey::listPath = "no/such/journey.json";
  {
    // The inner block ends the world before the file is read back and the shared state reset.
    World world;
    GameObject* snowman = world.CreateObject("Snowman");
    auto* s = snowman->AddComponent<CharacterSettings>();
    s->isLocked = true;
    s->key = world.CreateObject("Carrot")->transform();
    world.CreateObject("Penguin")->AddComponent<CharacterSettings>();  // greets, waits for nothing
    LogCapture log;
    Journey* j = Journey::Of(&world);
    j->StartLevel();
    world.Step(1.0 / 60);
    // Three names are in the file but one star counts: Ghost has no object, and Penguin has one
    // but is not locked.
    EXPECT_EQ(j->Kept().Stars("winter"), 1);
    int named = 0;
    for (const std::string& w : log.Warnings()) named += w.find("\"Ghost\"") != std::string::npos;
    EXPECT_EQ(named, 1);
  }
  Progress kept;
  ASSERT_EQ(ProgressStore(dir.string()).Load(kept), ProgressStore::State::Loaded);
  // The cleaned list was written back too, so the dropped names do not return at the next load.
  EXPECT_EQ(kept.helped["winter"], std::vector<std::string>{"Snowman"});
  Journey::progressFolder.clear();
  Journey::listPath = LevelList::kPath;
  MCtrl::ResetSharedState();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vel
