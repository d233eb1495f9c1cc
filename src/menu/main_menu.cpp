/*
 * Runs the title menu as one object switched on and off: Show activates it, Hide deactivates it,
 * and OnEnable and OnDisable turn that into the game's pause. Init comes first; it looks up the
 * scene's children, builds the title and three buttons and hooks up their clicks. The title's
 * items are not switched off when they have to give way but pushed back in depth, with screenType
 * telling which screen is up. When a text changes, label sizes are fitted first and touch areas
 * after them.
 */
#include "menu/main_menu.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/audio_control.h"
#include "core/journey_signals.h"
#include "l10n/localization.h"
#include "menu/brellin_logo.h"
#include "menu/btn_helper.h"
#include "menu/menu_keys.h"
#include "menu/menu_sprites.h"
#include "menu/parents_corner.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/box_collider.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/sprite.h"
#include "text/ibrellin_text.h"
#include "text/utext_create.h"
#include "view/scene_helpers.h"

namespace vel {
namespace {

constexpr Vector3 kTitlePos{0, 8, 0};
constexpr Vector3 kStartPos{0, 1.88f, 0};
constexpr Vector3 kAboutPos{0, -2.31f, 0};
constexpr Vector3 kExitPos{0, -6.61f, 0};
constexpr float kHiddenDepth = 100;  // hidden main-screen items are pushed back behind the background
constexpr float kLabelMax = 4, kLabelMin = 1, kLabelHeight = 3.8f;

IBrellinText* ViewOn(const Ref<GameObject>& obj) {
  GameObject* go = obj.Get();
  return go ? go->GetComponent<IBrellinText>() : nullptr;
}

void Place(BtnHelper* btn, Vector3 at) {
  if (btn) btn->transform()->SetLocalPosition(at);
}

}  // namespace

IBrellinText* MainMenu::menuTitleTextM() const { return ViewOn(menuTitleTextObj); }
IBrellinText* MainMenu::aboutTextM() const { return ViewOn(aboutTextObj); }
IBrellinText* MainMenu::loadingTextM() const { return ViewOn(loadingTextObj); }
IBrellinText* MainMenu::brellinTextM() const { return ViewOn(brellinTextObj); }

std::string MainMenu::ContentWhere() const {
  World* w = world();
  const std::string scene = w && !w->ScenePath().empty() ? w->ScenePath() : "the scene";
  return scene + ", object \"" + ObjectPath(gameObject()) + "\"";
}

void MainMenu::Init() {
  // The assert stops a debug build; with asserts off a second call returns below, so no second
  // collider or set of buttons is added.
  assert(!inited_ && "MainMenu::Init is called once");
  if (inited_) return;
  inited_ = true;
  MCtrl::mainMenu = this;

  bc = gameObject()->AddComponent<BoxCollider>();
  GameObject* bgd = SceneExtension::GetChildByName(gameObject(), "mBgd");
  bgrdSpr = bgd ? bgd->GetComponent<SlicedSprite>() : nullptr;
  if (SlicedSprite* s = bgrdSpr.Get()) {
    const Vector2 size = MenuSprites::Size(*s);
    bc->size = {size.x, size.y, 0};
  } else {
    Log::Warning(ContentWhere() + ": no child \"mBgd\" with a sliced sprite; the menu has no background");
    bc->size = {0, 0, 0};
  }
  // At z 1 the collider lies behind the buttons at z 0, so that it does not cover them.
  bc->center = {0, 0, 1};
  bc->Refresh();

  GameObject* logo = SceneExtension::GetChildByName(gameObject(), "BrellinLogo");
  brellinSpr = logo ? logo->GetComponent<Sprite>() : nullptr;
  if (Sprite* s = brellinSpr.Get()) {
    // The scene may carry the logo's component already, with the maker's address set on it.
    BrellinLogo* maker = logo->GetComponent<BrellinLogo>();
    if (!maker) maker = logo->AddComponent<BrellinLogo>();
    // Its web page is for grown-ups: the logo asks the parents' gate first.
    maker->askGrownUp = [this](std::function<void()> open) {
      // The corner is looked up at the click, as it is made only at the end of Init; without one
      // the request is dropped and no page opens.
      if (ParentsCorner* corner = parentsCorner.Get()) corner->AskGate(std::move(open));
    };
    if (!logo->GetComponent<BoxCollider>())
      Log::Warning(ContentWhere() + ": \"BrellinLogo\" has no box collider; the logo cannot be clicked");
    s->SetColor({1, 1, 1, 0});
  } else {
    Log::Warning(ContentWhere() + ": no child \"BrellinLogo\" with a sprite; the about screen shows no logo");
  }
  // The keys must exist before the buttons are built: that step ends in VisibleMenuScreen(true),
  // which reports the screen to them.
  keys = MenuKeys::AddTo(*this);
  InitAllScreenComponents();
  parentsCorner = ParentsCorner::AddTo(*this);
}

void MainMenu::EdgeLabel(BtnHelper* btn) {
  if (btn && btn->tm) btn->tm->SetOutline(kLabelEdge);
}

void MainMenu::InitAllScreenComponents() {
  if (IBrellinText* title = UTextCreate::CreateUiTextGO(gameObject(), "Title", true)) {
    menuTitleTextObj = title->GetGameObj();
    title->Init({16, 5}, 0.3f * 5, 5, {0, 1, 0, 1}, Localization::Translate(u"Вельмира"),
                AnchorPoint::MiddleCenter, {0.5f, 0.5f});
    title->GetTransf()->SetLocalPosition(kTitlePos);
  }
  auto make = [this](const char* name, Vector3 at, std::u16string_view key) -> BtnHelper* {
    BtnHelper* btn = BtnHelper::CreateBtn(transform(), name, at, false);
    if (!btn) return nullptr;
    btn->SetText(Localization::Translate(key));
    EdgeLabel(btn);
    btn->OnMseOver = [this](const std::string& n) { ResetOverBtn(n); };
    return btn;
  };
  btnStartScrt = make("BtnStart", kStartPos, u"Старт");
  btnAboutScrt = make("BtnAbout", kAboutPos, u"Об игре");
  btnExitScrt = make("BtnExit", kExitPos, u"Выход");
  if (BtnHelper* b = btnStartScrt.Get()) b->OnClick = [this] { StartClicked(); };
  if (BtnHelper* b = btnAboutScrt.Get())
    b->OnClick = [this] {
      ResetAllBtn();
      VisibleAboutScreen();
    };
  // A tap on Exit does nothing: the menu's keys quit when it is held (a grown-up's gesture).
  if (BtnHelper* b = btnExitScrt.Get()) b->OnClick = [] {};
  menuButtons = {btnStartScrt, btnAboutScrt, btnExitScrt};
  FitTitleButtons();
  VisibleMenuScreen(true);
}

void MainMenu::StartClicked() {
  ResetAllBtn();
  if (!isContinueMode) {
    VisibleLoadingScreen();
    return;
  }
  Hide();
  // Only a menu that the exit opened moves the player on, to the resume place past the exit where the
  // level's end is celebrated; a pause leaves her where she is.
  JourneySignals::ContinuePressed(world());
  // The hook is empty until the screen set-up fills it, and calling an empty std::function throws.
  if (joystickHint) joystickHint();
}

void MainMenu::Show(bool isContinue) {
  // A show over the about or loading screen starts from the title screen again.
  if (aboutScrTrf) BackToMain();
  if (Transform* loading = loadingScrTrf.Get()) {
    // The scroll is ended before its text is destroyed, so that no tween is left moving a dead
    // object.
    Tweens::Kill(loadingTextObj ? loadingTextObj->transform() : nullptr);
    Destroy(loading->gameObject());
    loadingScrTrf = nullptr;
  }
  gameObject()->SetActive(true);
  VisibleMenuScreen(true);
  if (AudioControl* audio = MCtrl::audCrl.Get()) audio->PlayMenuMusic();
  isContinueMode = isContinue;
  if (isContinue)
    if (BtnHelper* b = btnStartScrt.Get()) b->SetText(Localization::Translate(u"Продолжить"));
  // The text may just have become longer, and the size shared by the three labels depends on the
  // longest.
  FitTitleButtons();
  // A height of 0 gives nothing to lay out for. Fitting to it would shrink the background to
  // nothing, and ResizeBgrd leaves a size of 0 as it is, so it could not grow back.
  if (MCtrl::ScreenHeight > 0) ResizeScene();
  if (MenuKeys* k = keys.Get()) k->MenuShown();
}

void MainMenu::Hide() {
  gameObject()->SetActive(false);
  if (AudioControl* audio = MCtrl::audCrl.Get()) audio->PlayLastMusic();
}

// Hiding moves the items to z 100 and leaves screenType for the caller to change. SetScreenAside
// relies on that: the type stays Main while the gate covers the title, so the way back leads here
// again.
void MainMenu::VisibleMenuScreen(bool isVisible) {
  IBrellinText* title = menuTitleTextM();
  if (isVisible) {
    // The loading layout gives the title another box, font range and pivot, so all three are put
    // back here.
    if (title) {
      title->SetTextContainerSize({16, 5});
      title->FontSize(5, 1.5f);
      title->SetPivot({0.5f, 0.5f});
      title->ForceMeshUpdate();
    }
    screenType = ScreenType::Main;
  }
  const float z = isVisible ? 0 : kHiddenDepth;
  if (title) title->GetTransf()->SetLocalPosition({kTitlePos.x, kTitlePos.y, z});
  Place(btnStartScrt.Get(), {kStartPos.x, kStartPos.y, z});
  Place(btnAboutScrt.Get(), {kAboutPos.x, kAboutPos.y, z});
  Place(btnExitScrt.Get(), {kExitPos.x, kExitPos.y, z});
  if (isVisible)
    if (MenuKeys* k = keys.Get()) k->ScreenShown();
}

// On a 20 by 10 screen this is 0.125 × 10 = 1.25 units.
float MainMenu::MinTouchSide() { return kMinTouchShare * std::min(MCtrl::ScreenWidth, MCtrl::ScreenHeight); }

// Works in two passes: each label first sizes itself between 1 and 4, then the smallest result is
// fixed for all. Sizes of 4, 4 and 2.6 make every label 2.6. Buttons without a label are left out.
void MainMenu::FitTitleButtons() {
  // As wide as the screen allows (a long word such as "Продолжить" needs it on a narrow screen).
  const float width = MCtrl::ScreenWidth > 0 ? 0.9f * MCtrl::ScreenWidth : 15;
  std::vector<BtnHelper*> btns;
  for (auto& r : menuButtons)
    if (BtnHelper* b = r.Get(); b && b->tm) btns.push_back(b);
  float size = kLabelMax;
  for (BtnHelper* b : btns) {
    b->tm->SetTextContainerSize({width, kLabelHeight});
    b->tm->FontSize(kLabelMax, kLabelMin);
    b->SetText(b->GetText());
    size = std::min(size, b->LabelSize());
  }
  for (BtnHelper* b : btns) {
    b->tm->FontSize(size);
    b->SetText(b->GetText());
  }
  FitTouchAreas();
}

void MainMenu::FitTouchAreas() {
  const float side = MinTouchSide();
  // The three title buttons stand a fixed distance apart; where the share of the short side is more
  // than that (a 4:3 tablet on its side), their areas grow only until they meet.
  float apart = side;
  BtnHelper* title[] = {btnStartScrt.Get(), btnAboutScrt.Get(), btnExitScrt.Get()};
  // At unit scale Start and About stand 4.19 apart, About and Exit 4.30. A side of 5 is cut to a
  // height of 4.19, while a side of 1.25 stays; the width is the full side either way.
  for (int i = 0; i + 1 < 3; ++i)
    if (title[i] && title[i + 1])
      apart = std::min(
          apart, std::abs(title[i]->transform()->Position().y - title[i + 1]->transform()->Position().y));
  for (BtnHelper* b : title)
    if (b) b->SetMinTouchSize({side, apart});
  for (BtnHelper* b : {btnBackScrt.Get(), btnGoScrt.Get()})
    if (b) b->SetMinTouchSize({side, side});
}

bool MainMenu::LogoOpensSomething() const {
  Sprite* s = brellinSpr.Get();
  BrellinLogo* logo = s ? s->GetComponent<BrellinLogo>() : nullptr;
  return logo && logo->HasAddress();
}

void MainMenu::SetScreenAside(bool aside) {
  if (screenType == ScreenType::About) {
    if (Transform* root = aboutScrTrf.Get()) {
      const Vector3 at = root->LocalPosition();
      root->SetLocalPosition({at.x, at.y, aside ? kHiddenDepth : 0});
    }
    // The logo was found among the menu's own children, not under the about screen's root, so it
    // has to be moved by itself.
    if (Sprite* logo = brellinSpr.Get()) {
      const Vector3 at = logo->transform()->LocalPosition();
      logo->transform()->SetLocalPosition({at.x, at.y, aside ? kHiddenDepth : 0});
      // A covered logo must not take clicks, and one with no address stays off even on its return.
      if (BoxCollider* c = logo->GetComponent<BoxCollider>()) c->SetEnabled(!aside && LogoOpensSomething());
    }
    return;
  }
  VisibleMenuScreen(!aside);
}

void MainMenu::ResetAllBtn() {
  for (auto& b : menuButtons)
    if (BtnHelper* btn = b.Get()) btn->ResetColor();
}

void MainMenu::ResetOverBtn(const std::string& name) {
  for (auto& b : menuButtons)
    if (BtnHelper* btn = b.Get(); btn && btn->name() != name) btn->ResetColor();
}

// The background's collider sits on this same object, so a pointer over the background, off the
// buttons, lands here and clears their highlights.
void MainMenu::OnPointerOver() { ResetAllBtn(); }
void MainMenu::OnPointerUp() { ResetAllBtn(); }

void MainMenu::OnEnable() { MCtrl::SetGamePause(true); }

void MainMenu::OnDisable() {
  MCtrl::SetGamePause(false);
  DemoStop();
}

void MainMenu::QuitFromApp() {
  if (Application::IsAndroid()) {
    // With true the task goes back even when this activity is not its root; the process is not
    // ended here.
    AndroidHelper::activityObj.Call("moveTaskToBack", true);  // a refusal changes nothing
    return;
  }
  Application::Quit();
}

}  // namespace vel
