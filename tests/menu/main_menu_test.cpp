/*
 * Drives the main menu through its title, about and loading screens and checks what they build,
 * where things are placed and when the game is paused. Clicks, keys, screen sizes and the passing
 * of time all come from the test, so fades and the scrolling story can be stopped at a chosen
 * moment. Init builds the title screen, Show pauses the game and Hide resumes it. Start leads to
 * the loading screen, where the Go button or the end of the scroll starts the game, whichever
 * comes first and just once. Removed objects leave at the end of a frame, so some checks let one
 * run first.
 */
#include "menu/main_menu.h"

#include <gtest/gtest.h>

#include "l10n/localization.h"
#include "menu/brellin_logo.h"
#include "menu/btn_helper.h"
#include "menu_scene.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/box_collider.h"
#include "platform/video/view_mask.h"
#include "text/ibrellin_text.h"
#include "text/ui_text_renderer.h"

namespace vel {
namespace {

using MainMenuTest = MenuSceneTest;

TEST_F(MainMenuTest, InitBuildsTheTitleScreen) {
  menu->Init();
  EXPECT_EQ(MCtrl::mainMenu.Get(), menu);
  ASSERT_NE(menu->bc.Get(), nullptr);
  EXPECT_EQ(menu->bc->size, Vector3(96, 64, 0));  // the background's size (1536 x 1024 px at 16 a unit)
  EXPECT_EQ(menu->bc->center, Vector3(0, 0, 1));
  ASSERT_NE(menu->brellinSpr.Get(), nullptr);
  // Present from the start but fully transparent; the about screen fades it in.
  EXPECT_EQ(menu->brellinSpr->GetColor(), Color(1, 1, 1, 0));
  EXPECT_NE(menu->brellinSpr->GetComponent<BrellinLogo>(), nullptr);

  ASSERT_NE(menu->menuTitleTextM(), nullptr);
  EXPECT_EQ(menu->menuTitleTextM()->GetTransf()->LocalPosition(), Vector3(0, 8, 0));
  EXPECT_EQ(menu->menuTitleTextM()->GetColor(), Color(0, 1, 0, 1));
  struct Case {
    BtnHelper* btn;
    const char* name;
    Vector3 at;
    std::u16string text;
  };
  for (const Case& c : {Case{menu->btnStartScrt.Get(), "BtnStart", {0, 1.88f, 0}, u"Start"},
                        Case{menu->btnAboutScrt.Get(), "BtnAbout", {0, -2.31f, 0}, u"About"},
                        Case{menu->btnExitScrt.Get(), "BtnExit", {0, -6.61f, 0}, u"Exit"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.btn, nullptr);
    EXPECT_EQ(c.btn->name(), c.name);
    EXPECT_EQ(c.btn->transform()->LocalPosition(), c.at);
    EXPECT_EQ(c.btn->GetText(), c.text);
    EXPECT_FALSE(c.btn->isTouchEvent);
    EXPECT_TRUE(c.btn->OnMseOver);
  }
  // The list runs from top to bottom: Start, About, Exit.
  ASSERT_EQ(menu->menuButtons.size(), 3u);
  EXPECT_EQ(menu->menuButtons[0].Get(), menu->btnStartScrt.Get());
  EXPECT_EQ(menu->menuButtons[2].Get(), menu->btnExitScrt.Get());
  EXPECT_EQ(menu->screenType, ScreenType::Main);
  // Building the menu does not pause the game; that takes Show.
  EXPECT_FALSE(MCtrl::IsGamePause());
}

TEST_F(MainMenuTest, ThePauseFlagHoldsExactlyWhileTheMenuIsActive) {
  menu->Init();
  menu->Show(false);
  EXPECT_TRUE(menuObj->ActiveSelf());
  EXPECT_TRUE(MCtrl::IsGamePause());
  EXPECT_FALSE(menu->isContinueMode);
  menu->Hide();
  EXPECT_FALSE(menuObj->ActiveSelf());
  EXPECT_FALSE(MCtrl::IsGamePause());
  menu->Show(true);
  EXPECT_TRUE(MCtrl::IsGamePause());
  EXPECT_TRUE(menu->isContinueMode);
  EXPECT_EQ(menu->btnStartScrt->GetText(), u"Continue");
  menu->Hide();
  menu->Show(false);
  EXPECT_EQ(menu->btnStartScrt->GetText(), u"Continue");  // nothing sets it back
}

TEST_F(MainMenuTest, ShowLaysTheMenuOutOnlyOnceTheScreenIsKnown) {
  menu->Init();
  Transform* toy = menuObj->transform()->Find("Demo/toy");
  // A size of zero stands for a screen that is not known yet. Show must still work, but it leaves
  // the toy where it is and starts no decorations.
  SetMetrics(0, 0);
  menu->Show(false);
  EXPECT_EQ(toy->LocalPosition().y, 0);
  EXPECT_EQ(menu->DemoCo, 0);
  menu->Hide();
  SetMetrics(26, 46);
  menu->Show(false);
  // 13 + 1.5 + 0.78 = 15.28 for a screen 26 high.
  EXPECT_NEAR(toy->LocalPosition().y, 13 + 1.5f + 3 * 0.26f, 1e-4f);  // just above the top edge
  EXPECT_NE(menu->DemoCo, 0);
}

TEST_F(MainMenuTest, TheBackgroundCoversTheScreenKeepingItsProportions) {
  struct Case {
    const char* what;
    float h, w;
    // The expected picture size. At 16:9 the screen is 46.2222 wide, more than the 39 that a
    // height of 26 would give, so the width decides and the height becomes 46.2222 / 1.5 =
    // 30.8148. In portrait the height of 42 decides, and the picture is 63 wide on a screen of
    // 23.625.
    Vector2 size;
  };
  // The picture is 3:2. Narrower screens fit its height, wider ones its width.
  for (const Case& c :
       {Case{"portrait", 42, 42 * 9.0f / 16, {63, 42}},
        Case{"16:9", 26, 26 * 16.0f / 9, {46.2222f, 30.8148f}}, Case{"3:2", 20, 30, {30, 20}}}) {
    SCOPED_TRACE(c.what);
    SetMetrics(c.h, c.w);
    if (!menu->bc) menu->Init();
    menu->ResizeBgrd();
    auto* bg = menu->bgrdSpr.Get();
    const Rect b = bg->LocalBounds();
    EXPECT_NEAR(b.width, c.size.x, 1e-3f);
    EXPECT_NEAR(b.height, c.size.y, 1e-3f);
    EXPECT_NEAR(menu->bc->size.x, c.size.x, 1e-3f);
    // The collider takes on the picture's new size, and its centre moves from z 1, where Init put
    // it, to 0.5.
    EXPECT_EQ(menu->bc->center, Vector3(0, 0, 0.5f));
  }
}

TEST_F(MainMenuTest, StartShowsTheLoadingScreenAndTheScrollStartsTheGameOnce) {
  menu->Init();
  menu->Show(false);
  Click(menu->btnStartScrt.Get());
  EXPECT_EQ(menu->screenType, ScreenType::Loading);
  ASSERT_NE(menu->loadingScrTrf.Get(), nullptr);
  EXPECT_EQ(menu->loadingScrTrf->gameObject()->name, "loadingScrObj");
  EXPECT_EQ(menu->btnStartScrt->transform()->LocalPosition().z, 100);  // pushed back, kept
  IBrellinText* text = menu->loadingTextM();
  ASSERT_NE(text, nullptr);
  // Screen height, padding and the height of the whole story text, the terms of the positions
  // checked below.
  const float H = 26, p = 0.26f, h = text->GetTextContainerSize().y;
  // 1.04 - 9.1 = -8.06, a little above the lower end of the open band at -9.1.
  EXPECT_NEAR(text->GetTransf()->LocalPosition().y, 4 * p - 0.35f * H, 1e-4f);
  // With the pivot at the top, the text's y is that of its upper edge, so the story starts almost
  // wholly below the band.
  EXPECT_EQ(text->GetPivot(), Vector2(0.5f, 1));
  ASSERT_NE(menu->btnGoScrt.Get(), nullptr);
  EXPECT_NEAR(menu->btnGoScrt->transform()->LocalPosition().y, 10 * p - 0.5f * H, 1e-4f);
  ASSERT_NE(menu->masks[0].Get(), nullptr);
  ASSERT_NE(menu->masks[1].Get(), nullptr);
  // The upper end of the open band, 9.1 here. The band takes 0.7 of the screen's height.
  EXPECT_NEAR(menu->masks[0]->transform()->LocalPosition().y, 0.35f * H, 1e-4f);
  EXPECT_NEAR(menu->menuTitleTextM()->GetTransf()->LocalPosition().y, 0.5f * H, 1e-4f);

  // Half of a scroll that lasts 20 seconds.
  Seconds(10);
  EXPECT_TRUE(MCtrl::IsGamePause());
  // The text moves at an even speed, so it is now midway between its start and its end. At the end
  // its upper edge is at 0.35 * H + h + 2 * p, which puts the lower edge two paddings above the
  // band.
  EXPECT_NEAR(text->GetTransf()->LocalPosition().y, (4 * p - 0.35f * H + 0.35f * H + h + 2 * p) / 2, 0.05f);
  // 20.2 s in all, just past the end of the scroll.
  Seconds(10.2f);
  EXPECT_FALSE(MCtrl::IsGamePause());
  EXPECT_FALSE(menuObj->ActiveSelf());
  // The fixture's counter goes up by one when the game starts, so it shows a second start as well.
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(menu->loadingScrTrf.Get(), nullptr);
  EXPECT_EQ(menuObj->transform()->Find("loadingScrObj"), nullptr);
}

TEST_F(MainMenuTest, GoStartsTheGameAtOnceAndTheScrollNeverFiresAfterwards) {
  menu->Init();
  menu->Show(false);
  Click(menu->btnStartScrt.Get());
  Seconds(3);
  // The raw pointer stays usable for the second click because no frame runs between the two.
  BtnHelper* go = menu->btnGoScrt.Get();
  Click(go);
  EXPECT_FALSE(MCtrl::IsGamePause());
  EXPECT_EQ(hints, 1);
  Click(go);  // a second press in the same frame (the button goes at its end) changes nothing
  EXPECT_EQ(hints, 1);
  menu->Show(true);  // back in the menu when the first scroll would have ended
  // The first scroll had 17 seconds left. If it were still running, it would lift the pause and
  // raise the count to 2.
  Seconds(20);
  EXPECT_TRUE(MCtrl::IsGamePause());
  EXPECT_EQ(hints, 1);
}

TEST_F(MainMenuTest, AResizeOnTheLoadingScreenRestartsTheScrollButTheFirstEndStartsTheGame) {
  menu->Init();
  menu->Show(false);
  Click(menu->btnStartScrt.Get());
  // A quarter of the first scroll has passed when the screen turns.
  Seconds(5);
  SetMetrics(42, 42 * 9.0f / 16);  // turned to portrait
  menu->ResizeScene();
  IBrellinText* text = menu->loadingTextM();
  // The start position for the new height: 1.68 - 14.7 = -13.02.
  EXPECT_NEAR(text->GetTransf()->LocalPosition().y, 4 * 0.42f - 0.35f * 42, 1e-4f);
  // 0.8 of the new width of 23.625 is 18.9.
  EXPECT_NEAR(text->GetTextContainerSize().x, 0.8f * 42 * 9.0f / 16, 1e-4f);
  EXPECT_NEAR(menu->btnGoScrt->transform()->LocalPosition().y, 4.2f - 21, 1e-4f);
  EXPECT_NEAR(menu->masks[0]->transform()->LocalPosition().y, 0.35f * 42, 1e-4f);
  Frames(1);
  // The newest scroll moves the text on from there; the first one no longer does.
  EXPECT_NEAR(text->GetTransf()->LocalPosition().y, 4 * 0.42f - 0.35f * 42, 0.2f);
  // sheet, text, go, the keys' focus bar, masks
  EXPECT_EQ(menuObj->transform()->Find("loadingScrObj")->Children().size(), 6u);
  // Resizes every frame: the text keeps restarting, the first scroll still ends the screen.
  for (int i = 0; i < 100; ++i) {
    menu->ResizeScene();
    Frames(1, 0.05f);
  }
  // 5 seconds before the turn, one frame, and 100 frames of 0.05 s make about 10 seconds, so the
  // first scroll is only halfway.
  EXPECT_TRUE(MCtrl::IsGamePause());
  // Brings the first scroll past its 20 seconds. A scroll begun by the last resize would still
  // need about ten more.
  Seconds(10.2f);
  EXPECT_FALSE(MCtrl::IsGamePause());
  EXPECT_EQ(hints, 1);
  // Long enough for the last restarted scroll to end as well, which must not start the game again.
  Seconds(21);
  EXPECT_EQ(hints, 1);
}

TEST_F(MainMenuTest, AboutAndBackFadeTheLogoAndOnlyAboutMakesItClickable) {
  menu->Init();
  // A logo without an address never becomes clickable, so the collider check below needs one.
  menu->brellinSpr->GetComponent<BrellinLogo>()->url = "https://example.org/";
  menu->Show(false);
  Click(menu->btnAboutScrt.Get());
  EXPECT_EQ(menu->screenType, ScreenType::About);
  ASSERT_NE(menu->aboutScrTrf.Get(), nullptr);
  ASSERT_NE(menu->aboutTextM(), nullptr);
  ASSERT_NE(menu->brellinTextM(), nullptr);
  ASSERT_NE(menu->btnBackScrt.Get(), nullptr);
  EXPECT_EQ(menu->btnBackScrt->GetText(), u"Back");
  BoxCollider* logoBox = menu->brellinSpr->GetComponent<BoxCollider>();
  // The collider is on at once, before the fade-in has made the logo fully visible.
  EXPECT_TRUE(logoBox->Enabled());
  // Placed top to bottom: about text, maker text, logo, back button.
  const float about = menu->aboutTextM()->GetTransf()->LocalPosition().y;
  const float maker = menu->brellinTextM()->GetTransf()->LocalPosition().y;
  const float logo = menu->brellinSpr->transform()->LocalPosition().y;
  const float back = menu->btnBackScrt->transform()->LocalPosition().y;
  EXPECT_GE(about, 0.2f * 26 - 1e-4f);  // higher only when the back button needs it (below)
  EXPECT_GT(about, maker);
  EXPECT_GT(maker, logo);
  EXPECT_GT(logo, back);
  // 1.3 - 13 + 1.6 = -10.1.
  EXPECT_NEAR(back, 5 * 0.26f - 13 + 1.6f, 1e-4f);
  // In the middle of the fade-in; by 0.85 s it must be complete.
  Seconds(0.35f);
  EXPECT_GT(menu->brellinSpr->GetColor().a, 0.2f);
  EXPECT_LT(menu->brellinSpr->GetColor().a, 1);
  Seconds(0.5f);
  EXPECT_EQ(menu->brellinSpr->GetColor().a, 1);

  Click(menu->btnBackScrt.Get());
  EXPECT_EQ(menu->screenType, ScreenType::Main);
  // Switched off by the click itself, so the logo cannot be pressed while it fades out.
  EXPECT_FALSE(logoBox->Enabled());
  // Start was pushed back to z 100 behind the other screen and returns to the front.
  EXPECT_EQ(menu->btnStartScrt->transform()->LocalPosition().z, 0);
  // The fade-out is the quicker one: 0.2 s is enough here, while the fade-in was still going at
  // 0.35 s.
  Seconds(0.2f);
  EXPECT_EQ(menu->brellinSpr->GetColor().a, 0);
  EXPECT_EQ(menuObj->transform()->Find("aboutScrObj"), nullptr);
}

TEST_F(MainMenuTest, TheAboutTextsAndLogoMoveUpOnlyAsFarAsTheBackButtonNeeds) {
  struct Case {
    const char* what;
    float h, w;
    std::u16string maker;
    // Whether the stack must rise above its usual place, at 0.2 of the height, to clear the back
    // button.
    bool lifted;
  };
  const std::u16string longText =
      u"Made with love by a small team for the youngest players and their parents, who read the story "
      u"aloud.";
  menu->Init();
  for (const Case& c : {Case{"short text, wide screen", 26, 26 * 16.0f / 9, u"Brellin", false},
                        Case{"long text, upright screen", 38, 38 * 9.0f / 16, longText, true}}) {
    SCOPED_TRACE(c.what);
    SetMetrics(c.h, c.w);
    menu->Show(false);
    Click(menu->btnAboutScrt.Get());
    menu->brellinTextM()->SetText(c.maker);
    // The new text has another height, so the screen has to be laid out again before anything is
    // measured.
    menu->SetAboutScreen();
    const float p = MCtrl::padding, H = MCtrl::ScreenHeight;
    IBrellinText* about = menu->aboutTextM();
    IBrellinText* maker = menu->brellinTextM();
    Sprite* logo = menu->brellinSpr.Get();
    BtnHelper* back = menu->btnBackScrt.Get();
    const float aboutY = about->GetTransf()->LocalPosition().y,
                makerY = maker->GetTransf()->LocalPosition().y;
    // Positions name the centres of these texts, so the distances below add half of each height.
    const float hA = about->GetPreferredHeight(), hB = maker->GetPreferredHeight();
    const float t = logo->WorldBounds().height, logoY = logo->transform()->LocalPosition().y;
    const float backY = back->transform()->LocalPosition().y;
    // The box size is in the button's own units and needs its scale to compare with positions on
    // the screen.
    const float backHeight = back->GetComponent<BoxCollider>()->size.y * back->transform()->LocalScale().y;
    if (c.lifted)
      EXPECT_GT(aboutY, 0.2f * H);
    else
      EXPECT_NEAR(aboutY, 0.2f * H, 1e-4f);
    // Even when lifted, the top of the about text stays one padding inside the screen.
    EXPECT_LE(aboutY + hA / 2, 0.5f * H - p + 1e-4f);
    // From centre to centre: half of the about text, a gap of two paddings, half of the maker's
    // text. The logo follows by the same rule.
    EXPECT_NEAR(makerY, aboutY - hA / 2 - 2 * p - hB / 2, 1e-4f);
    EXPECT_NEAR(logoY, makerY - hB / 2 - 2 * p - t / 2, 1e-4f);
    EXPECT_NEAR(backY, 5 * p - 0.5f * H + 1.6f, 1e-4f);
    // A lifted stack keeps one padding between the logo and the button; one in its usual place has
    // to clear the button, with no set gap.
    EXPECT_GE(logoY - t / 2 + 1e-4f, backY + backHeight / 2 + (c.lifted ? p : 0));
    // Returns to the title screen, so the next case opens the about screen afresh with its own
    // screen size.
    Click(back);
    menu->Hide();
  }
}

TEST_F(MainMenuTest, TheDarkBlueTextsSitOnAPaleSheetThatGoesWithTheirScreen) {
  menu->Init();
  menu->Show(false);
  // A larger z lies further back. The order wanted is text, then sheet, then background.
  const float bgZ = menu->bgrdSpr->transform()->Position().z;
  Click(menu->btnAboutScrt.Get());
  ASSERT_NE(menu->aboutPlate.Get(), nullptr);
  const Rect sheet = menu->aboutPlate->WorldBounds();
  const float sheetZ = menu->aboutPlate->transform()->Position().z;
  for (IBrellinText* t : {menu->aboutTextM(), menu->brellinTextM()}) {
    const Vector3 at = t->GetTransf()->Position();
    const float half = t->GetPreferredHeight() / 2;
    // The sheet must reach past the lower and upper edge of both texts, not just lie behind their
    // centres.
    EXPECT_LE(sheet.y, at.y - half);
    EXPECT_GE(sheet.yMax(), at.y + half);
    EXPECT_GT(sheetZ, at.z);  // behind the text
  }
  EXPECT_LT(sheetZ, bgZ);  // in front of the background
  // Not fully opaque, so the background still shows through.
  EXPECT_LT(menu->aboutPlate->GetColor().a, 1);
  Click(menu->btnBackScrt.Get());
  Frames(1);
  EXPECT_EQ(menu->aboutPlate.Get(), nullptr);

  Click(menu->btnStartScrt.Get());
  ASSERT_NE(menu->loadingPlate.Get(), nullptr);
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  const Rect band = menu->loadingPlate->WorldBounds();
  // The text's width of 0.8 * W with two paddings on either side.
  EXPECT_NEAR(band.width, 0.8f * W + 4 * p, 1e-3f);
  EXPECT_NEAR(band.height, 0.7f * H, 1e-3f);  // the band the masks leave open
  EXPECT_GT(menu->loadingPlate->transform()->Position().z, menu->loadingTextM()->GetTransf()->Position().z);
  EXPECT_LT(menu->loadingPlate->transform()->Position().z, bgZ);
  SetMetrics(38, 38 * 9.0f / 16);
  menu->ResizeScene();
  // The sheet follows a resize while the loading screen is open: 0.7 * 38 = 26.6.
  EXPECT_NEAR(menu->loadingPlate->WorldBounds().height, 0.7f * 38, 1e-3f);
  Click(menu->btnGoScrt.Get());
  Frames(1);
  EXPECT_EQ(menu->loadingPlate.Get(), nullptr);
}

TEST_F(MainMenuTest, EveryButtonLabelHasADarkEdge) {
  menu->Init();
  menu->Show(false);
  // Back and Go are created with their own screens, so the test visits those to add them.
  std::vector<BtnHelper*> buttons = {menu->btnStartScrt.Get(), menu->btnAboutScrt.Get(),
                                     menu->btnExitScrt.Get()};
  Click(menu->btnAboutScrt.Get());
  buttons.push_back(menu->btnBackScrt.Get());
  Click(menu->btnBackScrt.Get());
  Click(menu->btnStartScrt.Get());
  buttons.push_back(menu->btnGoScrt.Get());
  // No frame may run before this loop: the Back button goes with its screen at the end of a frame,
  // and its raw pointer is still in the list.
  for (BtnHelper* b : buttons) {
    ASSERT_NE(b, nullptr);
    SCOPED_TRACE(b->name());
    const TextOutline* edge = b->GetComponent<TextOutline>();
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->Enabled());
    EXPECT_EQ(edge->effectColor, MainMenu::kLabelEdge);
  }
}

TEST_F(MainMenuTest, BackDuringTheLogoFadeInLeavesTheLogoHidden) {
  menu->Init();
  menu->Show(false);
  Click(menu->btnAboutScrt.Get());
  // Well inside the fade-in. If Back did not stop it, it would go on raising the alpha after the
  // fade-out.
  Seconds(0.1f);
  Click(menu->btnBackScrt.Get());
  Seconds(1);
  EXPECT_EQ(menu->brellinSpr->GetColor().a, 0);
}

TEST_F(MainMenuTest, EscapeHeldActsAsBackOnTheAboutScreenOnly) {
  struct Case {
    const char* what;
    bool toAbout, toLoading;
    ScreenType after;
  };
  for (const Case& c :
       {Case{"main", false, false, ScreenType::Main}, Case{"about", true, false, ScreenType::Main},
        Case{"loading", false, true, ScreenType::Loading}}) {
    SCOPED_TRACE(c.what);
    if (!menu->bc) menu->Init();
    menu->Show(false);
    if (c.toAbout) Click(menu->btnAboutScrt.Get());
    if (c.toLoading) Click(menu->btnStartScrt.Get());
    // Held over many frames on purpose. On the about screen it must lead back to the title and no
    // further; on the other two it changes nothing.
    Key(KeyCode::Escape, true);
    Frames(30);  // held for half a second
    Key(KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(menu->screenType, c.after);
    // Escape neither closes the menu nor starts the game on any of the three screens.
    EXPECT_TRUE(MCtrl::IsGamePause());
    EXPECT_EQ(menuObj->transform()->Find("aboutScrObj"), nullptr);
    // The loading case leaves its screen open, so the menu is hidden and given a frame to tidy up.
    menu->Hide();
    Frames(1);
  }
}

// A pause (Escape, a panel) never moves the player on, wherever she stands beside the resume place; only a
// menu that the exit opened does (the journey's tests).
TEST_F(MainMenuTest, ContinueFromAPauseLeavesThePlayerWhereSheIs) {
  struct Case {
    const char* what;
    // Where she stands before the click, beside a resume place at x 100 and y 20.
    Vector3 player;
  };
  // Ten paddings, 2.6 units. The second case stands at y 22.59, just short of the band's edge at
  // 22.6.
  const float band = 10 * 0.26f;
  for (const Case& c :
       {Case{"left and level", {90, 20, -1}}, Case{"left, just inside the band", {90, 20 + band - 0.01f, -1}},
        Case{"left, far below", {90, 5, -1}}, Case{"right of it", {101, 20, -1}},
        Case{"at its x", {100, 20, -1}}}) {
    SCOPED_TRACE(c.what);
    if (!menu->bc) menu->Init();
    Player()->SetLocalPosition(c.player);
    menu->Show(true);
    // The loop keeps one scene, so the count grows by one with each case and is compared with its
    // value before the click.
    const int hintsBefore = hints;
    LogCapture log;
    Click(menu->btnStartScrt.Get());
    EXPECT_FALSE(MCtrl::IsGamePause());
    EXPECT_EQ(hints, hintsBefore + 1);
    EXPECT_EQ(Player()->LocalPosition(), c.player);
    EXPECT_TRUE(log.Warnings().empty());
  }
}

TEST_F(MainMenuTest, ClicksDuringTheLogoFadesLeaveItAsTheLastScreenWants) {
  std::vector<std::string> opened;
  // Records the addresses instead of opening them; the list must stay empty in all cases.
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* what;
    std::vector<const char*> clicks;  // "about", "back" or "logo", 0.05 s apart
    float alpha;                      // the logo's, once every fade is over
    bool clickable;
    size_t opened;
  };
  const Case cases[] = {
      {"back during the fade-in", {"about", "back"}, 0, false, 0},
      {"about again during the fade-out", {"about", "back", "about"}, 1, true, 0},
      // A tap never opens the page (a grown-up holds the logo and answers the gate).
      {"the logo during its fade-in", {"about", "logo"}, 1, true, 0},
      {"the logo during its fade-out", {"about", "back", "logo"}, 0, false, 0},
  };
  menu->Init();
  menu->brellinSpr->GetComponent<BrellinLogo>()->url = "https://example.org/";
  menu->Show(false);
  // Lets anything started by Show settle before the first case.
  Seconds(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opened.clear();
    for (const char* click : c.clicks) {
      // A std::string, because == between two const char pointers would compare addresses and not
      // letters.
      const std::string what = click;
      if (what == "about") Click(menu->btnAboutScrt.Get());
      if (what == "back") Click(menu->btnBackScrt.Get());
      // The pointer reaches the logo only through its collider.
      BoxCollider* box = menu->brellinSpr->GetComponent<BoxCollider>();
      // After Back the collider is off, so in the last case the press never reaches the logo, as
      // with a real pointer.
      if (what == "logo" && box->Enabled()) {
        auto* logo = menu->brellinSpr->GetComponent<BrellinLogo>();
        logo->OnPointerDown();
        logo->OnPointerUp();
        static_cast<Component*>(logo)->OnClick();
      }
      // Shorter than either fade, so the next click lands in the middle of one.
      Seconds(0.05f);
    }
    Seconds(1);
    EXPECT_EQ(menu->brellinSpr->GetColor().a, c.alpha);
    EXPECT_EQ(menu->brellinSpr->GetComponent<BoxCollider>()->Enabled(), c.clickable);
    EXPECT_EQ(opened.size(), c.opened);
    // The cases share one menu. Going back to the title and waiting lets the next one start with a
    // hidden logo.
    if (menu->screenType == ScreenType::About) Click(menu->btnBackScrt.Get());
    Seconds(0.5f);
  }
  Application::SetUrlOpener(nullptr);
}

TEST_F(MainMenuTest, TextKeysTheTableLacksShowAsTheKeyWithOneWarningEach) {
  Localization::Init();
  const std::u16string keys[] = {u"Текст об игре", u"Назад", u"Текст при загрузке", u"Вперед"};
  // Taken out of all languages, so none of them can supply the text in place of another.
  for (auto& [language, texts] : *Localization::translations)
    for (const auto& key : keys) texts.erase(key);
  // This remembers the keys already reported. Without clearing it, a key reported by an earlier
  // test would give no warning here.
  Localization::missingTranslations.clear();
  menu->Init();
  menu->Show(false);
  LogCapture log;
  // The second visit asks for the same two about texts again and must stay silent: four keys give
  // 4 warnings, not 6.
  for (int visit = 0; visit < 2; ++visit) {
    Click(menu->btnAboutScrt.Get());
    EXPECT_EQ(menu->aboutTextM()->GetText(), keys[0]);
    EXPECT_EQ(menu->btnBackScrt->GetText(), keys[1]);
    Click(menu->btnBackScrt.Get());
  }
  Click(menu->btnStartScrt.Get());
  EXPECT_EQ(menu->loadingTextM()->GetText(), keys[2]);
  EXPECT_EQ(menu->btnGoScrt->GetText(), keys[3]);
  Click(menu->btnGoScrt.Get());
  EXPECT_FALSE(MCtrl::IsGamePause());
  EXPECT_EQ(log.Warnings().size(), 4u);
  for (const char* key : {"Текст об игре", "Назад", "Текст при загрузке", "Вперед"})
    EXPECT_EQ(log.Count(key), 1u) << key;
  // The table is shared by the whole process, so the erased texts would otherwise be lacking in
  // later tests.
  Localization::Init(true);  // the shipped table again
  Localization::missingTranslations.clear();
}

class MainMenuMissingContentTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp, which builds the scene by it.
    withBackground = false;
    MenuSceneTest::SetUp();
  }
};

TEST_F(MainMenuMissingContentTest, MissingChildrenWarnOnceAndTheMenuStillWorks) {
  Destroy(menuObj->transform()->Find("BrellinLogo")->gameObject());
  Destroy(menuObj->transform()->Find("Demo")->gameObject());
  // Destroy takes effect at the end of a frame; without this one, Init would still find both
  // children.
  Frames(1);
  LogCapture log;
  menu->Init();
  menu->Show(false);
  // From here on the test passes through the steps that use the missing parts, so a repeated
  // lookup would show up as an extra warning.
  menu->ResizeScene();
  Click(menu->btnAboutScrt.Get());
  Click(menu->btnBackScrt.Get());
  Click(menu->btnStartScrt.Get());
  Click(menu->btnGoScrt.Get());
  EXPECT_FALSE(MCtrl::IsGamePause());
  const auto w = log.Warnings();
  // One for each missing part, in the order background, logo, decorations.
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NE(w[0].find("\"mBgd\""), std::string::npos);
  EXPECT_NE(w[1].find("\"BrellinLogo\""), std::string::npos);
  EXPECT_NE(w[2].find("\"Demo\""), std::string::npos);
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// Without an address the logo is only a picture: not pressable, and the maker's text does not invite
// a tap; with one, the text asks grown-ups to hold it.
TEST_F(MainMenuTest, TheLogoInvitesOnlyWhenItHasAnAddress) {
  menu->Init();
  auto* logo = menu->brellinSpr->GetComponent<BrellinLogo>();
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->url.empty());  // the shipped default: no placeholder page
  menu->Show(false);
  // Without an address first, then with one, on the same menu: the screen has to look at the
  // address anew each time it opens.
  for (const bool withAddress : {false, true}) {
    SCOPED_TRACE(withAddress);
    logo->url = withAddress ? "https://example.org/" : "";
    Click(menu->btnAboutScrt.Get());
    EXPECT_EQ(menu->brellinSpr->GetComponent<BoxCollider>()->Enabled(), withAddress);
    const std::u16string text = menu->brellinTextM()->GetText();
    // The invitation and the collider go together, so the text never offers a press that does
    // nothing.
    EXPECT_EQ(text.find(u"hold the logo") != std::u16string::npos, withAddress) << text.size();
    EXPECT_EQ(text.find(u"Tap"), std::u16string::npos);
    Click(menu->btnBackScrt.Get());
    // Lets the closed about screen go before it is opened again.
    Frames(1);
  }
}

}  // namespace
}  // namespace vel
