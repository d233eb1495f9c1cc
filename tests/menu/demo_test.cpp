// The title screen's snowfall and parade, the parade's walker, the logo and the HUD's click helper.
#include <gtest/gtest.h>

#include <cmath>

#include "menu/brellin_logo.h"
#include "menu/click_helper.h"
#include "menu/demo_animator.h"
#include "menu/look_copy.h"
#include "menu_scene.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/video/sprite_animator.h"

namespace vel {
namespace {

using DemoTest = MenuSceneTest;

// Searching backwards from position 0 can match just the start of the name. "Player" therefore
// counts "Player(Clone)" as well, and "toy" would count the original toy along with its copies.
int CountNamed(Transform* parent, const std::string& prefix) {
  int n = 0;
  for (Transform* c : parent->Children()) n += c->gameObject()->name.rfind(prefix, 0) == 0;
  return n;
}

TEST_F(DemoTest, SnowStartsAfterASecondAndTheParadeAfterFortyOne) {
  menu->Init();
  menu->Show(false);
  menu->ResizeScene();
  Transform* demo = menuObj->transform()->Find("Demo");
  // The clock in this test reads 0.9 s here, then 1.1 s with the first flake, 40.9 s still without
  // a walker, and 41.1 s with one.
  Seconds(0.9f);
  EXPECT_EQ(demo->Children().size(), 1u);  // the toy only
  Seconds(0.2f);
  EXPECT_EQ(CountNamed(demo, "toy(Clone)"), 1);
  // Child 0 is the original toy, so the first copy is child 1.
  Transform* flake = demo->Children()[1];
  EXPECT_NEAR(flake->LocalPosition().y, menu->demoToyTrf->LocalPosition().y, 0.5f);
  EXPECT_LE(std::abs(flake->LocalPosition().x), 0.5f * MCtrl::ScreenWidth);
  Seconds(39.8f);
  EXPECT_EQ(CountNamed(demo, "Player"), 0);
  Seconds(0.2f);
  ASSERT_EQ(CountNamed(demo, "Player(Clone)"), 1);
  // The copy is a picture: sprite and a walker, no settings of the player.
  GameObject* walker = nullptr;
  for (Transform* c : demo->Children())
    if (c->gameObject()->name == "Player(Clone)") walker = c->gameObject();
  EXPECT_NE(walker->GetComponent<Sprite>(), nullptr);
  EXPECT_NE(walker->GetComponent<DemoAnimator>(), nullptr);
  EXPECT_EQ(walker->GetComponent<CharacterSettings>(), nullptr);
  // Walkers enter from beyond the right edge, which lies at 0.5 of the width. The one unit of
  // slack allows for the steps already taken.
  EXPECT_GT(walker->transform()->LocalPosition().x, 0.53f * MCtrl::ScreenWidth - 1);  // just set off
  // The walker is copied from the player but must not take her place as the registered one.
  EXPECT_EQ(MCtrl::playerChSet->gameObject()->name, "Player");
}

TEST_F(DemoTest, LeavingTheTitleScreenStopsAndClearsTheDecorations) {
  struct Case {
    const char* what;
    bool viaLoading;
  };
  for (const Case& c : {Case{"hide", false}, Case{"loading screen", true}}) {
    SCOPED_TRACE(c.what);
    // Both cases share one menu, and bc is set once Init has run.
    if (!menu->bc) menu->Init();
    menu->Show(false);
    // Past the 41 seconds the parade needs, so both snow and walkers are there to be cleared.
    Seconds(45);
    Transform* demo = menuObj->transform()->Find("Demo");
    ASSERT_GT(demo->Children().size(), 3u);
    if (c.viaLoading)
      Click(menu->btnStartScrt.Get());
    else
      menu->Hide();
    // Destroyed objects leave at the end of a frame, so the children can be counted only after one
    // has run.
    Frames(1);
    EXPECT_EQ(demo->Children().size(), 1u);
    EXPECT_EQ(demo->Children()[0]->gameObject()->name, "toy");
    // A handle of 0 means that nothing is running.
    EXPECT_EQ(menu->DemoCo + menu->SnowCo + menu->FriendsCo, 0);
    // A routine that was still alive would add new flakes in this time.
    Seconds(5);
    EXPECT_EQ(demo->Children().size(), 1u);
    if (c.viaLoading) Click(menu->btnGoScrt.Get());
    Frames(1);
  }
}

TEST_F(DemoTest, TheAboutScreenLeavesTheDecorationsRunning) {
  menu->Init();
  menu->Show(false);
  Click(menu->btnAboutScrt.Get());
  Seconds(5);
  EXPECT_GT(menuObj->transform()->Find("Demo")->Children().size(), 1u);
}

TEST_F(DemoTest, ResizeWhileHiddenPlacesTheToyAndStartsNothing) {
  menu->Init();
  menu->ResizeScene();
  // With the screen 26 high and a padding of 0.26 this is 13 + 1.5 + 0.78 = 15.28, just above the
  // upper edge at 13.
  EXPECT_NEAR(menu->demoToyTrf->LocalPosition().y, 13 + 1.5f + 3 * 0.26f, 1e-4f);
  EXPECT_EQ(menu->DemoCo, 0);
  Seconds(3);
  EXPECT_EQ(menuObj->transform()->Find("Demo")->Children().size(), 1u);
}

TEST_F(DemoTest, TenMinutesOfTitleScreenKeepTheObjectCountBounded) {
  // Three children are needed: the last one is never picked, which leaves two that can walk.
  GameObject* friends = world.CreateObject("Friends");
  for (const char* name : {"Bunny", "Bear", "Owl"}) {
    auto* s = world.CreateObject(name, friends->transform())->AddComponent<Sprite>();
    s->collection = "Characters";
    s->spriteName = "bunny_walk_0";
  }
  MCtrl::FriendsTrf = friends->transform();
  menu->Init();
  menu->Show(false);
  Seconds(120);
  // By now flakes and walkers leave about as fast as new ones come, so this count serves as the
  // base for the later minutes.
  const size_t afterTwoMinutes = world.ObjectCount();
  size_t most = 0;
  for (int minute = 2; minute < 10; ++minute) {
    Seconds(60);
    most = std::max(most, world.ObjectCount());
  }
  // At most 17 s / 0.7 s snowflakes and 17 legs' worth of walkers live at once.
  EXPECT_LE(most, afterTwoMinutes + 30);
  Transform* demo = menuObj->transform()->Find("Demo");
  // About 24 flakes, 17 walkers and the toy come to 42, which leaves some room below 60.
  EXPECT_LT(demo->Children().size(), 60u);
  EXPECT_GT(CountNamed(demo, "Bunny(Clone)") + CountNamed(demo, "Bear(Clone)"), 0);
  EXPECT_EQ(CountNamed(demo, "Owl(Clone)"), 0);  // the last child of the friends root is never picked
}

TEST_F(DemoTest, AWalkerTurnsAtEveryLegEndAndGoesAfterTheTenth) {
  // Makes the starting point 0.53 * 40 = 21.2, the x set below.
  MCtrl::ScreenWidth = 40;
  GameObject* copy = LookCopy::Make(MCtrl::playerChSet->gameObject(), nullptr);
  copy->transform()->SetLocalPosition({21.2f, 0, 0});
  auto* walker = copy->AddComponent<DemoAnimator>();
  Sprite* sprite = copy->GetComponent<Sprite>();
  // The reference turns empty when the walker destroys its object, which the raw pointers beside
  // it cannot show.
  Ref<GameObject> alive(copy);
  walker->Play();
  float lastX = 21.2f;
  int turns = 0;
  float facing = sprite->GetScale().x;
  bool sawLeftEnd = false;
  // 20 frames a second for ten legs of 17 s are 3400 frames, with 40 more, or two seconds, to
  // spare.
  for (int i = 0; i < 20 * 17 * 10 + 40 && alive; ++i) {
    Frames(1, 0.05f);
    // The frame just run may have destroyed the copy, and its transform and sprite must not be
    // touched after that.
    if (!alive) break;
    lastX = copy->transform()->LocalPosition().x;
    sawLeftEnd |= lastX < -21.1f;
    // A walker turns by changing its x scale, so a new value counts as one turn.
    if (sprite->GetScale().x != facing) {
      ++turns;
      facing = sprite->GetScale().x;
    }
  }
  EXPECT_FALSE(alive);
  EXPECT_TRUE(sawLeftEnd);
  EXPECT_EQ(turns, DemoAnimator::kLegs - 1);  // seen while it lives; the tenth leg's end removes it
}

TEST_F(DemoTest, TheLogoGrowsWhilePressedAndOpensOnlyAUsableAddress) {
  menu->Init();
  menu->Show(false);
  Click(menu->btnAboutScrt.Get());
  auto* logo = menu->brellinSpr->GetComponent<BrellinLogo>();
  ASSERT_NE(logo, nullptr);
  Transform* t = logo->transform();
  const Vector3 before = t->LocalScale();
  logo->OnPointerDown();
  EXPECT_NEAR(t->LocalScale().x, before.x * 1.2f, 1e-6f);
  logo->OnPointerUp();
  EXPECT_EQ(t->LocalScale(), before);
  logo->OnPointerUp();  // an up without a press leaves it alone
  EXPECT_EQ(t->LocalScale(), before);

  std::vector<std::string> opened;
  // Stands in for the real opener, so no browser starts and the addresses can be compared.
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
  // What opens is an http or https address without a space. Anything else here, the empty one
  // included, is refused with one warning.
  for (const Case& c : {Case{"", false}, Case{"ftp://example.org", false}, Case{"javascript:alert(1)", false},
                        Case{"file:///etc/passwd", false}, Case{"https://example.org/a b", false},
                        Case{"https://example.org/", true}, Case{"http://example.org/", true}}) {
    SCOPED_TRACE(c.url);
    logo->url = c.url;
    opened.clear();
    LogCapture log;
    static_cast<Component*>(logo)->OnClick();  // a tap: never the page
    EXPECT_TRUE(opened.empty());
    logo->Open();  // what the grown-ups' gate does on the right answer
    EXPECT_EQ(log.Warnings().size(), c.opens ? 0u : 1u);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
  }
  // The opener holds a reference to the local list, so it must be removed before the test ends.
  Application::SetUrlOpener(nullptr);
}

TEST_F(DemoTest, ClickHelperOpensTheMenuInContinueMode) {
  auto* helper = world.CreateObject("HeartPanel")->AddComponent<ClickHelper>();
  // The call goes through the base type, as it does for the logo above.
  static_cast<Component*>(helper)->OnClick();  // no menu registered yet: nothing happens
  EXPECT_FALSE(MCtrl::IsGamePause());
  menu->Init();
  static_cast<Component*>(helper)->OnClick();
  EXPECT_TRUE(MCtrl::IsGamePause());
  EXPECT_TRUE(menu->isContinueMode);
}

}  // namespace
}  // namespace vel
