// The menu's keys in-process, screen by screen: what each key and pad button does on the title at the
// first start, on the pause menu, on the about and on the loading screen, and Exit held against let go.
#include "menu/menu_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/btn_helper.h"
#include "menu_scene.h"
#include "platform/core/application.h"

namespace vel {
namespace {

// The quit request is static and outlives a test's world, so it is cleared on both sides of each
// test: a request left set would make the Exit checks pass or fail for the wrong reason.
class MenuKeysTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    Application::ClearQuit();
    menu->Init();
  }
  void TearDown() override {
    Application::ClearQuit();
    MenuSceneTest::TearDown();
  }
  // Keys pressed together, held `seconds`, let go, then a frame to see it.
  void Press(const std::vector<KeyCode>& keys, float seconds = 0.05f) {
    for (KeyCode k : keys) Key(k, true);
    Seconds(seconds);
    for (KeyCode k : keys) Key(k, false);
    Frames(2);
  }
  // An empty string stands for no focus, so a comparison with a button name then fails plainly
  // instead of reading through null.
  std::string Focused() const {
    const BtnHelper* b = menu->keys->Focused();
    return b ? b->name() : "";
  }
  bool Shown() const { return menuObj->ActiveSelf(); }
};

// Pad B arrives as two keys at once, Return and PadB. The Return half alone would press the
// focused button, so tests with this pair show that back wins over press.
const std::vector<KeyCode> kPadB{KeyCode::Return, KeyCode::PadB};

TEST_F(MenuKeysTest, OnTheTitleAtTheFirstStartBackKeysDoNothingAndPressKeysStart) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    ScreenType to;
  };
  for (const Case& c :
       {Case{"Escape", {KeyCode::Escape}, ScreenType::Main}, Case{"pad B", kPadB, ScreenType::Main},
        Case{"Return", {KeyCode::Return}, ScreenType::Loading},
        Case{"Space (pad A)", {KeyCode::Space}, ScreenType::Loading}}) {
    SCOPED_TRACE(c.what);
    menu->Show(false);
    Frames(2);
    EXPECT_EQ(Focused(), "BtnStart");
    Press(c.keys);
    EXPECT_EQ(menu->screenType, c.to);
    EXPECT_TRUE(Shown());
    // The pause holds on the loading screen too: a start has not yet let the game run.
    EXPECT_TRUE(MCtrl::IsGamePause());
    // The Return and Space cases end on the loading screen, so it is left through its own button
    // before the next case shows the title. The back keys stay on Main and need no such step.
    if (menu->screenType == ScreenType::Loading) Click(menu->btnGoScrt.Get());
  }
}

TEST_F(MenuKeysTest, ArrowsAndLettersWalkTheTitleInScreenOrderStoppingAtTheEnds) {
  menu->Show(false);
  Frames(2);
  // Each step goes on from the focus the last one left, so the order matters. The row is BtnStart,
  // BtnAbout, BtnExit: down, right, S and D go forward, up, left, W and A go back, and a step past
  // either end stays put.
  const std::pair<KeyCode, const char*> steps[] = {
      {KeyCode::DownArrow, "BtnAbout"}, {KeyCode::S, "BtnExit"},         {KeyCode::RightArrow, "BtnExit"},
      {KeyCode::UpArrow, "BtnAbout"},   {KeyCode::A, "BtnStart"},        {KeyCode::W, "BtnStart"},
      {KeyCode::D, "BtnAbout"},         {KeyCode::LeftArrow, "BtnStart"}};
  for (auto [key, focused] : steps) {
    SCOPED_TRACE(KeyName(key));
    Press({key});
    EXPECT_EQ(Focused(), focused);
  }
}

TEST_F(MenuKeysTest, OnThePauseMenuEscapeAndPadBResumeAsContinueDoes) {
  for (const auto& keys : {std::vector<KeyCode>{KeyCode::Escape}, kPadB}) {
    menu->Show(true);
    Frames(2);
    EXPECT_EQ(Focused(), "BtnStart");
    // The counter keeps growing over both rounds, so only the difference is checked.
    const int hintsBefore = hints;
    Press(keys);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(MCtrl::IsGamePause());
    EXPECT_EQ(hints, hintsBefore + 1);  // the Continue action's hint
  }
}

TEST_F(MenuKeysTest, OnTheAboutScreenBackKeysGoBackAndOnTheLoadingScreenTheyDoNothing) {
  for (const auto& keys : {std::vector<KeyCode>{KeyCode::Escape}, kPadB}) {
    menu->Show(true);
    Frames(2);
    Press({KeyCode::DownArrow});
    Press({KeyCode::Return});
    ASSERT_EQ(menu->screenType, ScreenType::About);
    EXPECT_EQ(Focused(), "BtnBack");
    Press(keys);
    EXPECT_EQ(menu->screenType, ScreenType::Main);
    EXPECT_EQ(Focused(), "BtnAbout");  // where it was
    EXPECT_TRUE(Shown());
    menu->Hide();
  }
  menu->Show(false);
  Frames(2);
  Press({KeyCode::Return});
  ASSERT_EQ(menu->screenType, ScreenType::Loading);
  EXPECT_EQ(Focused(), "BtnGo");
  for (const auto& keys : {std::vector<KeyCode>{KeyCode::Escape}, kPadB}) {
    Press(keys);
    EXPECT_EQ(menu->screenType, ScreenType::Loading);
    EXPECT_TRUE(Shown());
  }
  // Return is half of pad B and did nothing above; Space shows that the focused BtnGo still
  // answers a press and closes the menu.
  Press({KeyCode::Space});
  EXPECT_FALSE(Shown());
}

TEST_F(MenuKeysTest, ExitQuitsOnlyWhenHeldTwoSecondsByTheKeyThatPressedIt) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    float seconds;
    bool quits;
  };
  // 1.9 s and 2.1 s sit on either side of the two-second limit. Pad B is held for 2.5 s, well past
  // it, so only its being a back key keeps it from quitting.
  for (const Case& c : {Case{"Return tapped", {KeyCode::Return}, 0.05f, false},
                        Case{"Return let go after 1.9 s", {KeyCode::Return}, 1.9f, false},
                        Case{"pad B held (back, not press)", kPadB, 2.5f, false},
                        Case{"Return held 2.1 s", {KeyCode::Return}, 2.1f, true},
                        Case{"Space (pad A) held 2.1 s", {KeyCode::Space}, 2.1f, true}}) {
    SCOPED_TRACE(c.what);
    Application::ClearQuit();
    menu->Show(false);
    Frames(2);
    Press({KeyCode::DownArrow});
    Press({KeyCode::DownArrow});
    ASSERT_EQ(Focused(), "BtnExit");
    Press(c.keys, c.seconds);
    EXPECT_EQ(Application::QuitRequested(), c.quits);
    EXPECT_EQ(menu->keys->ExitHold(), 0);  // nothing left held
    EXPECT_EQ(menuObj->transform()->Find("HoldRing"), nullptr);
    menu->Hide();
  }
  // An arrow away lets go; coming back with Return still down starts no new hold.
  Application::ClearQuit();
  menu->Show(false);
  Frames(2);
  Press({KeyCode::DownArrow});
  Press({KeyCode::DownArrow});
  Key(KeyCode::Return, true);
  Seconds(1);
  // Proves that a hold was under way, so the zero after the arrow means it was dropped and not
  // that it never began.
  EXPECT_GT(menu->keys->ExitHold(), 0.4f);
  Press({KeyCode::UpArrow});
  EXPECT_EQ(menu->keys->ExitHold(), 0);
  // By the end Return has been down for more than 2.5 s in all, over the limit of two, so the
  // second before the arrow must not count towards a quit.
  Press({KeyCode::DownArrow}, 1.5f);
  Key(KeyCode::Return, false);
  Frames(1);
  EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace vel
