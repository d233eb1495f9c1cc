// The about and loading screens of the title menu: built as fresh objects when entered, destroyed
// when left.
#include <algorithm>

#include "core/m_ctrl.h"
#include "l10n/localization.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "menu/menu_keys.h"
#include "menu/menu_sprites.h"
#include "platform/core/box_collider.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/sprite.h"
#include "platform/video/view_mask.h"
#include "text/ibrellin_text.h"
#include "text/utext_create.h"
#include "view/utils.h"
#include "voice/voice_player.h"

namespace vel {
namespace {

constexpr float kLogoFadeIn = 0.7f, kLogoFadeOut = 0.1f;

Transform* NewRoot(MainMenu& menu, const char* name) {
  GameObject* go = menu.world()->CreateObject(name, menu.transform());
  go->transform()->SetLocalPosition({0, 0, 0});
  return go->transform();
}

// A blue text with a cyan shadow, middle-centre aligned, as the about and loading screens show them.
IBrellinText* ScreenText(Transform* root, const char* name, Vector2 container, float sizeMax, Vector2 pivot,
                         std::u16string_view key) {
  IBrellinText* t = UTextCreate::CreateUiTextGO(root->gameObject(), name, true);
  if (!t) return nullptr;
  t->Init(container, 1, sizeMax, MCtrl::blueColor, Localization::Translate(key), AnchorPoint::MiddleCenter,
          pivot);
  t->SetShadow(MCtrl::selColor);
  return t;
}

SlicedSprite* NewTextPlate(Transform* root, const char* name) {
  GameObject* go = root->gameObject()->world()->CreateObject(name, root);
  auto* plate = go->AddComponent<SlicedSprite>();
  plate->collection = "Menu";
  plate->spriteName = MainMenu::kPlateSprite;
  plate->SetColor({1, 1, 1, MainMenu::kPlateAlpha});
  return plate;
}

void SetLogoClickable(Sprite* logo, bool clickable) {
  if (!logo) return;
  if (BoxCollider* c = logo->GetComponent<BoxCollider>()) c->SetEnabled(clickable);
}

// The maker's text; it asks grown-ups to hold the logo only when the logo has a page to open.
std::u16string MakerText(bool withPage) {
  std::u16string text = Localization::Translate(u"Brellin");
  if (withPage)
    text += u"\n" + Localization::Translate(u"Взрослым: подержите логотип, чтобы заглянуть к нам в гости.");
  return text;
}

}  // namespace

void MainMenu::VisibleAboutScreen() {
  if (aboutScrTrf) return;  // already shown
  VisibleMenuScreen(false);
  screenType = ScreenType::About;
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  Transform* root = NewRoot(*this, "aboutScrObj");
  aboutScrTrf = root;
  aboutPlate = NewTextPlate(root, "AboutPlate");

  IBrellinText* about =
      ScreenText(root, "AboutTitle", {0.8f * W, 0.5f * H}, 1.2f, {0.5f, 0.5f}, u"Текст об игре");
  aboutTextObj = about ? about->GetGameObj() : nullptr;
  IBrellinText* maker = ScreenText(root, "BrellinText", {0.8f * W, 0.4f * H}, 1.2f, {0.5f, 0.5f}, u"Brellin");
  if (maker) maker->SetText(MakerText(LogoOpensSomething()));
  brellinTextObj = maker ? maker->GetGameObj() : nullptr;

  if (Sprite* logo = brellinSpr.Get()) {
    logoFade_.Kill();
    logoFade_ = Tweens::Fade(
        logo, [logo] { return logo->GetColor(); }, [logo](Color c) { logo->SetColor(c); }, 1, kLogoFadeIn);
    SetLogoClickable(logo, LogoOpensSomething());
  }

  BtnHelper* back = BtnHelper::CreateBtn(root, "BtnBack", {0, 5 * p - 0.5f * H + 1.6f, 0}, false);
  btnBackScrt = back;
  if (back) {
    back->SetText(Localization::Translate(u"Назад"));
    EdgeLabel(back);
    back->OnClick = [this] { BackToMain(); };
  }
  FitTouchAreas();
  SetAboutScreen();
  if (MenuKeys* k = keys.Get()) k->ScreenShown();
}

void MainMenu::BackToMain() {
  VisibleMenuScreen(true);
  if (Transform* root = aboutScrTrf.Get()) Destroy(root->gameObject());
  aboutScrTrf = nullptr;
  aboutTextObj = brellinTextObj = nullptr;
  btnBackScrt = nullptr;
  aboutPlate = nullptr;
  if (Sprite* logo = brellinSpr.Get()) {
    // The fade-in may still run; it must not bring the logo back after this fade-out.
    logoFade_.Kill();
    logoFade_ = Tweens::Fade(
        logo, [logo] { return logo->GetColor(); }, [logo](Color c) { logo->SetColor(c); }, 0, kLogoFadeOut);
    SetLogoClickable(logo, false);
  }
}

void MainMenu::VisibleLoadingScreen() {
  if (loadingScrTrf) return;  // already shown
  VisibleMenuScreen(false);
  DemoStop();
  screenType = ScreenType::Loading;
  SetTitleTextPos();
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  Transform* root = NewRoot(*this, "loadingScrObj");
  loadingScrTrf = root;
  loadingPlate = NewTextPlate(root, "LoadingPlate");
  PlaceLoadingPlate();

  IBrellinText* text =
      ScreenText(root, "LoadingText", {0.8f * W, 0.5f * H}, 1.5f, {0.5f, 1}, u"Текст при загрузке");
  loadingTextObj = text ? text->GetGameObj() : nullptr;
  firstScroll_ = lastScroll_ = Tween();
  scrollCount_ = 0;
  PlaceLoadingText();
  firstScroll_ = lastScroll_;

  BtnHelper* go = BtnHelper::CreateBtn(root, "BtnGo", {0, 10 * p - 0.5f * H, -11 * p}, false);
  btnGoScrt = go;
  if (go) {
    go->SetText(Localization::Translate(u"Вперед"));
    EdgeLabel(go);
    go->OnClick = [this] { GoToGame(); };
  }
  FitTouchAreas();
  BuildMasks();
  if (MenuKeys* k = keys.Get()) k->ScreenShown();
  Voice::StoryShown("Текст при загрузке", loadingTextM());
}

void MainMenu::PlaceLoadingText() {
  IBrellinText* text = loadingTextM();
  if (!text) return;
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  const float h = text->GetPreferredHeight();
  text->SetTextContainerSize({0.8f * W, h});
  Transform* t = text->GetTransf();
  t->SetLocalPosition({0, 4 * p - 0.35f * H, -3 * p});
  // Only the first scroll and the newest matter: the first ends the screen, the newest moves the text.
  // Once a newer one moves the text, the first goes on as a plain clock to its own end (two moves of
  // one position would fight, and the older would keep the text where the old layout had it).
  if (scrollCount_ == 0) firstScrollStart_ = Time::GameSeconds();
  if (scrollCount_ == 1) {
    const float left =
        std::max(0.0f, kScrollSeconds - static_cast<float>(Time::GameSeconds() - firstScrollStart_));
    firstScroll_.Kill();
    firstScroll_ = Tweens::To(
                       this, [] { return 0.0f; }, [](float) {}, 1.0f, left)  // a clock: it moves nothing
                       .SetEase(Ease::Linear)
                       .OnComplete([this] { GoToGame(); });
  }
  if (scrollCount_ > 1) lastScroll_.Kill();
  ++scrollCount_;
  lastScroll_ =
      Tweens::MoveLocalY(t, 0.35f * H + h + 2 * p, kScrollSeconds).SetEase(Ease::Linear).OnComplete([this] {
        GoToGame();
      });
}

void MainMenu::PlaceLoadingPlate() {
  SlicedSprite* plate = loadingPlate.Get();
  if (!plate) return;
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  // The band the masks leave open, a little wider than the text; just behind the text.
  MenuSprites::SetSize(*plate, {0.8f * W + 4 * p, 0.7f * H});
  plate->transform()->SetLocalPosition({0, 0, -2 * p});
}

void MainMenu::BuildMasks() {
  for (auto& m : masks)
    if (ViewMask* mask = m.Get()) Destroy(mask->gameObject());
  masks = {};
  Transform* root = loadingScrTrf.Get();
  if (!root) return;
  Transform* maskBot = nullptr;
  const auto made =
      Utils::AddVerticalMaskForView(root, {MCtrl::ScreenWidth, 0.7f * MCtrl::ScreenHeight},
                                    10 * MCtrl::padding, maskBot, false, transform(), false, false);
  masks = {made[0], made[1]};
}

void MainMenu::GoToGame() {
  Transform* root = loadingScrTrf.Get();
  if (!root) return;  // the game has started already
  loadingScrTrf = nullptr;
  if (GameObject* text = loadingTextObj.Get()) Tweens::Kill(text->transform());
  firstScroll_.Kill();
  lastScroll_.Kill();
  firstScroll_ = lastScroll_ = Tween();
  Hide();
  if (joystickHint) joystickHint();
  Destroy(root->gameObject());
  loadingTextObj = nullptr;
  btnGoScrt = nullptr;
  loadingPlate = nullptr;
  masks = {};
}

}  // namespace vel
