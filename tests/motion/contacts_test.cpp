/*
 * Puts the player in overlap with water, friends, a key or an exit, steps the world so contacts
 * are raised, and checks the flags and references they leave behind. The contact tests switch
 * controllerActive off, so the player's own movement cannot carry it out of the overlap. Contacts
 * then begin and end by setting positions, or by calling the end handler directly. The last test
 * instead parses the JSON dump of a small level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menu/main_menu.h"
#include "motion/motion_dump.h"
#include "motion_level.h"
#include "platform/base/log.h"

namespace vel::testing {
namespace {

TEST(PlayerContacts, WaterFlagFollowsTheVolumeAndLeavingIsLogged) {
  MotionLevel level;
  level.Box("pool", {0, 0, 0}, {4, 4, 1}, kWater, true);
  auto* p = level.Player({0, 0, 0});
  p->controllerActive = false;
  level.Frames(3);
  EXPECT_TRUE(p->IsWaterLayer());
  LogCapture log;
  p->transform()->SetPosition({10, 0, 0});
  level.Frames(3);
  EXPECT_FALSE(p->IsWaterLayer());
  EXPECT_TRUE(log.Contains("Out of the water: pool"));
}

TEST(PlayerContacts, LeavingOneOfTwoPoolsClearsTheFlagUntilTheOtherStays) {
  MotionLevel level;
  level.Box("a", {-1, 0, 0}, {4, 4, 1}, kWater, true);
  level.Box("b", {1, 0, 0}, {4, 4, 1}, kWater, true);
  auto* p = level.Player({0, 0, 0});
  p->controllerActive = false;
  level.Frames(3);
  // The end of contact is reported by hand while the player, 0.9 wide at x = 0, still lies inside
  // both pools. One end clears the flag at once, so it is no count of the pools touched.
  p->OnContactEnd(level.world.Find("a")->GetComponent<BoxCollider>());
  EXPECT_FALSE(p->IsWaterLayer());
  level.Frames(2);  // the next stay of "b" sets it again
  EXPECT_TRUE(p->IsWaterLayer());
}

TEST(PlayerContacts, ALockedFriendStopsThePlayerDeadInMidAir) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  p->controllerActive = false;
  p->SetVelocity({3, -4});
  auto* f = level.Friend("locked", {0.5f, 5, 0}, 0, true);
  // Without gravity the friend hangs at y = 5 beside the player, so the overlap lasts through both
  // frames.
  f->isGravity = false;
  level.Frames(2);
  EXPECT_EQ(p->Velocity(), Vector2(0, 0));
  EXPECT_EQ(p->EnteredFriend(), f->gameObject());
}

TEST(PlayerContacts, TheStarIsAKeyThatTriplesThePowerOnce) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  p->controllerActive = false;
  auto* star = level.Friend("vifliem_star", {0.5f, 5, 0}, 0);
  star->thisChSet->isKey = true;
  star->isGravity = false;
  level.Frames(2);
  EXPECT_EQ(MCtrl::EnteredKey.Get(), star->gameObject());
  EXPECT_EQ(p->AccelWizard(), 3);
  star->transform()->SetPosition({20, 5, 0});
  level.Frames(2);
  EXPECT_EQ(MCtrl::EnteredKey.Get(), nullptr);
  // A second touch after a full separation must leave the power at 3; tripling again would give 9.
  star->transform()->SetPosition({0.5f, 5, 0});
  level.Frames(2);
  EXPECT_EQ(p->AccelWizard(), 3);
}

TEST(PlayerContacts, LeavingAnyFriendClearsTheTouchedKey) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  p->controllerActive = false;
  auto* key = level.Friend("key", {0.5f, 5, 0}, 0);
  key->thisChSet->isKey = true;
  key->isGravity = false;
  auto* other = level.Friend("other", {-0.5f, 5, 0}, 0);
  other->isGravity = false;
  level.Frames(2);
  ASSERT_EQ(MCtrl::EnteredKey.Get(), key->gameObject());
  // Only the other friend leaves; the key still overlaps the player. The reference is cleared all
  // the same and is still null after two frames, so staying in contact does not set it again,
  // unlike the water flag.
  other->transform()->SetPosition({-20, 5, 0});
  level.Frames(2);
  EXPECT_EQ(MCtrl::EnteredKey.Get(), nullptr);
}

TEST(PlayerContacts, TheExitOpensTheMenuInContinueMode) {
  for (bool withMenu : {true, false}) {
    SCOPED_TRACE(withMenu);
    MotionLevel level;
    MainMenu* menu = nullptr;
    if (withMenu) {
      GameObject* m = level.world.CreateObject("MainMenu");
      menu = m->AddComponent<MainMenu>();
      // The menu starts hidden, so finding it active later shows that the exit opened it. In the
      // round without a menu, the same contact must not pause the game.
      m->SetActive(false);
      MCtrl::mainMenu = menu;
    }
    auto* p = level.Player({0, 5, 0});
    p->controllerActive = false;
    auto* exit = level.Friend("spr_Exit", {0.5f, 5, 0}, 0);
    exit->isGravity = false;
    level.Frames(2);
    if (withMenu) {
      EXPECT_TRUE(menu->gameObject()->ActiveSelf());
      EXPECT_TRUE(menu->isContinueMode);
    }
    EXPECT_EQ(MCtrl::IsGamePause(), withMenu);
  }
}

TEST(MotionDump, ListsThePlayerAndEveryFriend) {
  MotionLevel level;
  level.Ground(-10, 10, 0);
  auto* p = level.Player({1, kHalfHeight, 0});
  level.Friend("walker", {3, 0.4f, 0}, 2);
  level.Frames(2);
  // The state is set after the last frame and dumped before another step, so no update can replace
  // it.
  p->SetState(CharacterState::JUMPING);
  auto j = nlohmann::json::parse(MotionDump(level.world).Dump());
  EXPECT_EQ(j["player"]["path"], "Player");
  EXPECT_EQ(j["player"]["State"], "JUMPING");
  EXPECT_NEAR(j["player"]["position"][0].get<float>(), 1, 1e-4);
  ASSERT_EQ(j["friends"].size(), 1u);
  EXPECT_EQ(j["friends"][0]["path"], "walker");
  EXPECT_EQ(j["friends"][0]["velocity"][0].get<float>(), 2);
  EXPECT_EQ(j["friends"][0]["Pause"], false);
}

}  // namespace
}  // namespace vel::testing
