/*
 * Checks the health and score counters together with the HUD that shows them, in a scene loaded
 * from JSON. The points are static and shared, while the text and the heart belong to a panel in
 * the scene. AddPoints changes the number, updates the latest panel and plays a sound on a loss.
 * Health below zero also starts a flight of the player to playerStartPos, after which the scene is
 * loaded again. The tests step the world at 1/60 s, so frame counts stand for seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body/character_settings.h"
#include "core/audio_control.h"
#include "core/m_ctrl.h"
#include "friends/health_handler.h"
#include "friends/register_counters.h"
#include "friends/score_handler.h"
#include "menu/btn_helper.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/video/register_components.h"
#include "platform/video/sprite.h"
#include "text/ibrellin_text.h"
#include "text/utext_create.h"

namespace vel {
namespace {

constexpr float kTol = 1e-4f;
const Vector3 kStart{1, 1, 0};

// The HUD scene with its heart and score panels, a player and the audio controller, set up as the
// follow camera does at the start of a game scene.
class CountersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    // The types have to be registered before LoadScene, which creates the components named in the
    // scene file.
    auto& r = ComponentRegistry::Instance();
    r.Add<BoxCollider>();
    r.Add<CharacterSettings>();
    RegisterTextComponents();
    RegisterVideoComponents();
    RegisterAudioComponents();
    RegisterAudioControlComponents();
    RegisterCounterComponents();
    // Points and buttons are static and would otherwise carry over from the test before.
    HealthHandler::ResetShared();
    ScoreHandler::ResetShared();
    BtnHelper::btnsList.clear();
    ASSERT_TRUE(world.LoadScene(std::string(VELMIRA_SOURCE_DIR) + "/tests/counters/hud_scene.json"));
    StartScene();
  }
  void TearDown() override { BtnHelper::btnsList.clear(); }
  // Stands in for the game's own start: it looks up the objects, gives MCtrl the player and its
  // start position, and only then sets the counters to 100 and 0.
  void StartScene() {
    player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    MCtrl::playerChSet = player->GetComponent<CharacterSettings>();
    MCtrl::playerStartPos = kStart;
    health = world.Find("GameMenu/Heart")->GetComponent<HealthHandler>();
    heart = world.Find("GameMenu/Heart")->GetComponent<ClippedSprite>();
    healthText = world.Find("GameMenu/Heart")->GetComponentInChildren<IBrellinText>();
    score = world.Find("GameMenu/Score")->GetComponent<ScoreHandler>();
    scoreText = world.Find("GameMenu/Score")->GetComponentInChildren<IBrellinText>();
    ASSERT_TRUE(health && heart && healthText && score && scoreText);
    health->Init(100);
    score->Init(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
  }
  // Counts one-shot records of the ouch clip since the log was last cleared, so callers clear it
  // just before the action they measure.
  static size_t Ouches() {
    size_t n = 0;
    for (const auto& rec : Audio::PlayLog())
      if (rec.kind == Audio::PlayRecord::Kind::OneShot && rec.clip == "Audio/Sfx/ouch") ++n;
    return n;
  }

  World world;
  GameObject* player = nullptr;
  HealthHandler* health = nullptr;
  ClippedSprite* heart = nullptr;
  IBrellinText* healthText = nullptr;
  ScoreHandler* score = nullptr;
  IBrellinText* scoreText = nullptr;
};

struct HealthCase {
  const char* name;
  int start, add;
  int points;
  const char16_t* text;
  float heartWidth;
  size_t ouches;
};

TEST_F(CountersTest, HealthShowsItsNumberAndFillsTheHeart) {
  // The width of the heart is points / 100, held at 1: 96 gives 0.96 and 130 gives 1. A loss plays
  // one ouch and a gain none. Zero is still shown and does not count as dead.
  const HealthCase cases[] = {
      {"a bite", 100, -4, 96, u"96", 0.96f, 1},
      {"above full", 100, 30, 130, u"130", 1, 0},
      {"exactly zero is alive", 4, -4, 0, u"0", 0, 1},
      {"half", 40, 10, 50, u"50", 0.5f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    health->Init(c.start);
    Audio::ClearPlayLog();
    HealthHandler::AddPoints(c.add);
    EXPECT_EQ(HealthHandler::points, c.points);
    EXPECT_EQ(healthText->GetText(), c.text);
    EXPECT_NEAR(heart->clipRect.width, c.heartWidth, kTol);
    EXPECT_EQ(heart->clipRect,
              (Rect{0, 0, heart->clipRect.width, 1}));  // revealed from the left, full height
    EXPECT_EQ(Ouches(), c.ouches);
  }
  // 150 frames are 2.5 s, longer than the 2 s flight, so a wrongly started one would show here.
  Frames(150);  // nobody went below zero: no flight, no reload
  EXPECT_EQ(world.Find("Player"), player);
  EXPECT_EQ(player->transform()->LocalPosition(), Vector3(6, 3, 0));
}

TEST_F(CountersTest, BelowZeroCarriesThePlayerToTheStartAndReloadsTheScene) {
  // A listed button lets the test see that the reload empties the static list.
  world.CreateObject("Btn")->AddComponent<BtnHelper>()->AddToTouchList();
  health->Init(7);
  HealthHandler::AddPoints(-4);  // 3 left
  Audio::ClearPlayLog();
  const int firstPlayer = player->GetInstanceID();
  // The player's position at the end of each frame, before a reload replaces the scene.
  std::vector<std::pair<int, Vector3>> seen;
  // The hook keeps a reference to the local seen, so no frame may be stepped after this test body
  // ends.
  world.AddHook(FramePhase::EndOfFrame, [&] {
    if (GameObject* p = world.Find("Player"))
      seen.push_back({p->GetInstanceID(), p->transform()->LocalPosition()});
  });

  HealthHandler::AddPoints(-4);
  // 3 - 4 = -1: the points do go below zero, although the panel does not show it.
  EXPECT_EQ(HealthHandler::points, -1);
  EXPECT_EQ(healthText->GetText(), u"3");  // the number and the heart keep their last values
  EXPECT_NEAR(heart->clipRect.width, 0.03f, kTol);
  EXPECT_EQ(Ouches(), 1u);
  // The depth jumps to -4 within the AddPoints call, before any frame has run.
  EXPECT_EQ(player->transform()->LocalPosition(), Vector3(6, 3, -4));

  Frames(60);  // half way
  Vector3 mid = player->transform()->LocalPosition();
  // During the flight only x and y move towards the start; the depth stays at -4 until the end.
  EXPECT_EQ(mid.z, -4);
  EXPECT_GT(mid.x, kStart.x);
  EXPECT_LT(mid.x, 6);
  EXPECT_GT(mid.y, kStart.y);
  EXPECT_LT(mid.y, 3);

  // 60 + 57 = 117 frames. The old player and the button list must both still be there.
  Frames(57);  // 1.95 s: still flying
  EXPECT_EQ(world.Find("Player"), player);
  EXPECT_EQ(BtnHelper::btnsList.size(), 1u);

  // 123 frames in all, just past the 120 that 2 s take.
  Frames(6);  // 2.05 s: at the start, then the scene is loaded again
  GameObject* reloaded = world.Find("Player");
  ASSERT_NE(reloaded, nullptr);
  // The new player has the same name, so only the instance id tells it from the old one.
  EXPECT_NE(reloaded->GetInstanceID(), firstPlayer);
  EXPECT_EQ(reloaded->transform()->LocalPosition(), Vector3(6, 3, 0));
  EXPECT_TRUE(BtnHelper::btnsList.empty());
  EXPECT_EQ(MCtrl::playerChSet.Get(), nullptr);  // the old player is gone; the new scene registers again
  // Finds the last entry of the old player by stepping on while the next entry still has its id.
  // Entries after that belong to the reloaded scene.
  size_t last = 0;
  while (last + 1 < seen.size() && seen[last + 1].first == firstPlayer) ++last;
  ASSERT_EQ(seen[last].first, firstPlayer);
  EXPECT_EQ(seen[last].second, kStart);  // put exactly on the start, depth included, before the reload
}

struct ScoreCase {
  const char* name;
  int start, add;
  int points;
  const char16_t* text;
  size_t ouches;
};

TEST_F(CountersTest, ScoreShowsOnlyValuesThatAreNotNegative) {
  // The points follow the sum even below zero, but the text changes only for zero or more: 2 - 5
  // stores -3 and leaves "2" on show. The ouch depends on the loss and not on the result.
  const ScoreCase cases[] = {
      {"reward", 0, 5, 5, u"5", 0},
      {"below zero keeps the last shown", 2, -5, -3, u"2", 1},
      {"down to zero", 3, -3, 0, u"0", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    score->Init(c.start);
    Audio::ClearPlayLog();
    ScoreHandler::AddPoints(c.add);
    EXPECT_EQ(ScoreHandler::points, c.points);
    EXPECT_EQ(scoreText->GetText(), c.text);
    EXPECT_EQ(Ouches(), c.ouches);
  }
}

TEST_F(CountersTest, InitWithANegativeValue) {
  score->Init(7);
  // A negative start value is ignored here, and both the points and the text keep the 7.
  score->Init(-1);
  EXPECT_EQ(ScoreHandler::points, 7);
  EXPECT_EQ(scoreText->GetText(), u"7");

  health->Init(50);
  HealthHandler::AddPoints(-10);
  // Makes sure the heart is not full before Init(-1), so the full heart below is a real change.
  ASSERT_NEAR(heart->clipRect.width, 0.4f, kTol);
  health->Init(-1);
  EXPECT_EQ(HealthHandler::points, 40);  // the number stays
  EXPECT_EQ(healthText->GetText(), u"40");
  EXPECT_EQ(heart->clipRect, (Rect{0, 0, 1, 1}));  // the heart is full again
}

TEST_F(CountersTest, WithoutTextViewsTheCountersStillCount) {
  GameObject* bare = world.CreateObject("BareHud");
  auto* h = bare->AddComponent<HealthHandler>();  // the latest panel wins: this one shows nothing
  bare->AddComponent<ScoreHandler>();
  h->Init(60);  // no text view: the value is not taken
  // These are the 100 points from StartScene; the refused 60 left them alone.
  EXPECT_EQ(HealthHandler::points, 100);
  HealthHandler::AddPoints(-4);
  ScoreHandler::AddPoints(2);
  EXPECT_EQ(HealthHandler::points, 96);
  EXPECT_EQ(ScoreHandler::points, 2);
  // The first panel keeps its old text, because the updates now go to the bare one.
  EXPECT_EQ(healthText->GetText(), u"100");
  EXPECT_EQ(scoreText->GetText(), u"0");
}

}  // namespace
}  // namespace vel
