// The title menu's layout for the current screen metrics (W, H and the padding p).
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
  float hA = 0, hB = 0;
  if (IBrellinText* about = aboutTextM()) {
    about->SetTextContainerSize({0.8f * W, 0.4f * H});
    about->GetTransf()->SetLocalPosition({0, 0.2f * H, 0});
    hA = about->GetPreferredHeight();
  }
  const float top = 0.2f * H - hA / 2 - 2 * p;  // the maker text's block starts 2p below the about text's
  float g = top;
  if (IBrellinText* maker = brellinTextM()) {
    maker->SetTextContainerSize({0.8f * W, 0.4f * H});
    hB = maker->GetPreferredHeight();
    g = top - hB / 2;
    maker->GetTransf()->SetLocalPosition({0, g, 0});
  }
  if (Sprite* logo = brellinSpr.Get()) {
    const float t = logo->WorldBounds().height;
    logo->transform()->SetLocalPosition({0, g - hB / 2 - 2 * p - t / 2, 0});
  }
  if (BtnHelper* back = btnBackScrt.Get())
    back->transform()->SetLocalPosition({0, 5 * p - 0.5f * H + 1.6f, 0});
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
