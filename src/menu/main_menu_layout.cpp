// The title menu's layout for the current screen metrics (W, H and the padding p).
#include <algorithm>

#include "core/m_ctrl.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "menu/menu_sprites.h"
#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "platform/video/sprite.h"
#include "text/ibrellin_text.h"

namespace vel {

void MainMenu::ResizeScene() {
  ResizeBgrd();
  FitTitleButtons();
  switch (screenType) {
    case ScreenType::Main:
      DemoInit();
      break;
    case ScreenType::Loading: {
      SetTitleTextPos();
      PlaceLoadingText();
      const float H = MCtrl::ScreenHeight, p = MCtrl::padding;
      if (BtnHelper* go = btnGoScrt.Get()) go->transform()->SetLocalPosition({0, 10 * p - 0.5f * H, -11 * p});
      BuildMasks();
      PlaceLoadingPlate();
      break;
    }
    case ScreenType::About:
      SetAboutScreen();
      break;
  }
}

void MainMenu::ResizeBgrd() {
  SlicedSprite* s = bgrdSpr.Get();
  if (!s) return;
  const Vector2 size = MenuSprites::Size(*s);
  if (size.x <= 0 || size.y <= 0) return;  // nothing to keep the proportions of
  // Cover the screen: fit the height, and when that leaves the sides open, fit the width instead.
  Vector2 fitted = size * (MCtrl::ScreenHeight / size.y);
  if (fitted.x < MCtrl::ScreenWidth) fitted = size * (MCtrl::ScreenWidth / size.x);
  MenuSprites::SetSize(*s, fitted);
  if (BoxCollider* c = bc.Get()) {
    c->size = {fitted.x, fitted.y, 0};
    c->center = {0, 0, 0.5f};
    c->Refresh();
  }
}

void MainMenu::SetAboutScreen() {
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  IBrellinText* about = aboutTextM();
  IBrellinText* maker = brellinTextM();
  Sprite* logo = brellinSpr.Get();
  BtnHelper* back = btnBackScrt.Get();
  float hA = 0, hB = 0, t = 0;
  if (about) {
    about->SetTextContainerSize({0.8f * W, 0.45f * H});
    hA = about->GetPreferredHeight();
  }
  if (maker) {
    maker->SetTextContainerSize({0.8f * W, 0.4f * H});
    hB = maker->GetPreferredHeight();
  }
  if (logo) t = logo->WorldBounds().height;
  const float backY = 5 * p - 0.5f * H + 1.6f;
  // Top to bottom: the about text, 2p, the maker text, 2p, the logo. On a narrow upright screen a
  // long maker text pushes the logo onto the back button; then the three move up together, by no
  // more than keeps the about text p under the top edge.
  float aboutY = 0.2f * H;
  const float logoBottom = aboutY - hA / 2 - 2 * p - hB - 2 * p - t;
  const BoxCollider* backBox = back ? back->GetComponent<BoxCollider>() : nullptr;
  // The back button's collider is the label's box, in the button's own scaled space.
  const float backTop = backY + (backBox ? backBox->size.y * back->transform()->LocalScale().y / 2 : 0);
  const float overlap = backTop + p - logoBottom;
  if (back && overlap > 0) aboutY += std::clamp(0.5f * H - p - (aboutY + hA / 2), 0.0f, overlap);
  // Lifted as far as the top allows and still a little short (tall lines on a narrow screen): the two
  // gaps under the texts give up what is missing, down to a quarter padding each.
  float gap = 2 * p;
  if (back) {
    const float missing = backTop + p - (aboutY - hA / 2 - 2 * p - hB - 2 * p - t);
    if (missing > 0) gap = std::max(0.25f * p, 2 * p - missing / 2);
  }
  const float g = aboutY - hA / 2 - gap - hB / 2;
  if (about) about->GetTransf()->SetLocalPosition({0, aboutY, 0});
  if (maker) maker->GetTransf()->SetLocalPosition({0, g, 0});
  Vector3 logoAt{0, g - hB / 2 - gap - t / 2, 0};
  // Still no room under the texts (long texts on a wide screen): the logo goes beside the back button,
  // 2p to its right, so that their touch areas stay apart.
  if (back && logo && logoAt.y - t / 2 < backTop) {
    float backHalf = backBox ? backBox->size.x * back->transform()->LocalScale().x / 2 : 0;
    if (back->tm)  // the focus bar reaches a little beyond the label
      backHalf = std::max(backHalf, (back->tm->GetPreferredWidth() + 1.2f * back->tm->GetFontSize()) / 2);
    const float logoHalf = logo->WorldBounds().width / 2;
    if (backHalf + 2 * p + 2 * logoHalf < 0.5f * W - p) logoAt = {backHalf + 2 * p + logoHalf, backY, 0};
  }
  if (logo) logo->transform()->SetLocalPosition(logoAt);
  if (back) back->transform()->SetLocalPosition({0, backY, 0});
  // The sheet behind both texts, 2p beyond them, a little behind them in depth.
  if (SlicedSprite* plate = aboutPlate.Get()) {
    const float top = aboutY + hA / 2 + 2 * p, bottom = g - hB / 2 - gap;
    MenuSprites::SetSize(*plate, {0.8f * W + 4 * p, std::max(top - bottom, 0.0f)});
    plate->transform()->SetLocalPosition({0, (top + bottom) / 2, p});
  }
}

void MainMenu::SetTitleTextPos() {
  IBrellinText* title = menuTitleTextM();
  if (!title) return;
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  title->SetTextContainerSize({0.95f * W, 0.15f * H});
  title->FontSize(0.39f * 0.15f * H, 0.1f * 0.15f * H);
  title->SetPivot({0.5f, 1});
  title->ForceMeshUpdate();
  title->GetTransf()->SetLocalPosition({0, 0.5f * H, -11 * p});
}

}  // namespace vel
