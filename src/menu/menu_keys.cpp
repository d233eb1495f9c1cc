#include "menu/menu_keys.h"

#include <initializer_list>
#include <vector>

#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "menu/parents_corner.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace vel {
namespace {

bool AnyKeyDown(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys)
    if (Input::GetKeyDown(k)) return true;
  return false;
}

// The pointer moments come from the primary button (a touch screen's first finger acts as it), so a
// press on a button is that button's, and only while that button stays down.
bool PointerPressedNow() { return Input::GetMouseButtonDown(0); }
bool PointerHeld() { return Input::GetMouseButton(0); }

}  // namespace

MenuKeys* MenuKeys::AddTo(MainMenu& menu) {
  auto* keys = menu.gameObject()->AddComponent<MenuKeys>();
  keys->menu_ = &menu;
  return keys;
}

void MenuKeys::ScreenShown() {
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  if (mainShown_) mainIndex_ = focus_.Index();
  CancelGestures();
  shownFrame_ = Time::FrameCount();
  std::vector<Ref<BtnHelper>> buttons;
  Transform* root = nullptr;
  switch (menu->screenType) {
    case ScreenType::Main:
      buttons = menu->menuButtons;
      for (const Ref<BtnHelper>& extra : titleExtras_)
        if (extra.Get()) buttons.push_back(extra);
      root = menu->transform();
      break;
    case ScreenType::About:
      buttons = {menu->btnBackScrt};
      root = menu->aboutScrTrf.Get();
      break;
    case ScreenType::Loading:
      buttons = {menu->btnGoScrt};
      root = menu->loadingScrTrf.Get();
      break;
  }
  mainShown_ = menu->screenType == ScreenType::Main;
  focus_.Reset(root, std::move(buttons));
  if (mainShown_) focus_.Set(mainIndex_);
}

void MenuKeys::SetTitleExtras(std::vector<Ref<BtnHelper>> extras) {
  titleExtras_ = std::move(extras);
  MainMenu* menu = menu_.Get();
  if (!menu || !mainShown_ || menu->screenType != ScreenType::Main) return;
  const int at = focus_.Index();
  ScreenShown();
  focus_.Set(std::min(at, focus_.Count() - 1));
}

void MenuKeys::MenuShown() {
  // A press that was going on when the menu went away last time was never let go on its button (the
  // button was hidden): it is over.
  if (MainMenu* menu = menu_.Get())
    for (auto& b : menu->menuButtons)
      if (BtnHelper* btn = b.Get()) btn->isClick = false;
  mainIndex_ = 0;
  if (mainShown_) focus_.Set(0);
  shownFrame_ = Time::FrameCount();
}

void MenuKeys::OnDisable() { CancelGestures(); }

void MenuKeys::CancelGestures() {
  exitHold_.Cancel();
  holdKey_ = KeyCode::None;
  armedBack_ = KeyCode::None;
}

bool MenuKeys::Busy() const {
  MainMenu* menu = menu_.Get();
  ParentsCorner* corner = menu ? menu->parentsCorner.Get() : nullptr;
  return corner && corner->Busy();
}

bool MenuKeys::PointerActedThisFrame() const {
  if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) return true;
  for (const Touch& t : Input::Touches())
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
      return true;
  return false;
}

void MenuKeys::OnFrame() {
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  FollowPointer();
  focus_.Show();  // the bar follows its button (a resize, a new label, the screen set aside)
  if (Busy()) {
    CancelGestures();
    return;
  }
  ExitHoldFrame();
  // A screen built in this frame, or a pointer that acted in it: the keys wait for the next frame.
  if (shownFrame_ == Time::FrameCount() || PointerActedThisFrame()) return;
  if (BackFrame()) return;
  if (PressFrame()) return;
  MoveFrame();
}

void MenuKeys::FollowPointer() {
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  std::vector<BtnHelper*> shown;
  switch (menu->screenType) {
    case ScreenType::Main:
      for (auto& b : menu->menuButtons) shown.push_back(b.Get());
      break;
    case ScreenType::About:
      shown.push_back(menu->btnBackScrt.Get());
      break;
    case ScreenType::Loading:
      shown.push_back(menu->btnGoScrt.Get());
      break;
  }
  if (!PointerPressedNow()) return;
  for (BtnHelper* b : shown)
    if (b && b->isClick && !b->isTouchEvent && b != focus_.Current()) focus_.Follow(b);
}

void MenuKeys::ExitHoldFrame() {
  MainMenu* menu = menu_.Get();
  BtnHelper* exit = menu->btnExitScrt.Get();
  const bool onMain = menu->screenType == ScreenType::Main && mainShown_;
  if (!exitHold_.Active() && onMain && exit && exit->isClick && PointerPressedNow()) {
    // The pointer pressed Exit: the hold begins, round the button's touch area.
    holdKey_ = KeyCode::None;
    const BoxCollider* box = exit->boxColl.Get();
    const Vector3 s = exit->transform()->LocalScale();
    const Vector2 size = box ? Vector2(box->size.x * s.x, box->size.y * s.y) : Vector2(4, 4);
    exitHold_.Begin(menu->transform(), exit->transform()->LocalPosition(), size);
  }
  if (!exitHold_.Active()) return;
  bool held = onMain && exit;
  if (held && holdKey_ == KeyCode::None)
    held = exit->isClick && PointerHeld();
  else if (held)
    held = Input::GetKey(holdKey_) && focus_.Current() == exit && !Input::GetKey(KeyCode::PadB);
  if (exitHold_.Frame(held, Time::DeltaTime())) {
    holdKey_ = KeyCode::None;
    Log::Info("Menu: Exit held, quitting");
    MainMenu::QuitFromApp();
  }
  if (!exitHold_.Active()) holdKey_ = KeyCode::None;
}

bool MenuKeys::BackFrame() {
  MainMenu* menu = menu_.Get();
  switch (menu->screenType) {
    case ScreenType::About:
      // Escape held, the pad's B (its Start is Escape): back to the title, as the back button.
      if (Input::GetKey(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB)) {
        Log::Info("Menu keys: back");
        menu->BackToMain();
        return true;
      }
      return false;
    case ScreenType::Main: {
      if (!menu->isContinueMode) return false;  // the title at the first start: nothing
      // The pause menu resumes when the back key is let go, so that the key that opened the menu (and
      // still holds) cannot open it again at once.
      if (armedBack_ == KeyCode::None) {
        if (Input::GetKeyDown(KeyCode::Escape)) armedBack_ = KeyCode::Escape;
        if (Input::GetKeyDown(KeyCode::PadB)) armedBack_ = KeyCode::PadB;
        return armedBack_ != KeyCode::None;
      }
      if (Input::GetKey(armedBack_)) return true;
      if (!Input::GetKeyUp(armedBack_)) {  // let go unseen (the window lost the focus): forgotten
        armedBack_ = KeyCode::None;
        return false;
      }
      armedBack_ = KeyCode::None;
      BtnHelper* resume = menu->btnStartScrt.Get();
      if (!resume || !resume->OnClick) return true;
      Log::Info("Menu keys: back to play, as Continue");
      resume->OnClick();  // the one Continue action
      return true;
    }
    case ScreenType::Loading:
      return false;
  }
  return false;
}

bool MenuKeys::PressFrame() {
  // The pad's B holds Return as well: with it, Return means back, not press.
  const bool padB = Input::GetKey(KeyCode::PadB) || Input::GetKeyUp(KeyCode::PadB);
  KeyCode key = KeyCode::None;
  if (Input::GetKeyDown(KeyCode::Space))
    key = KeyCode::Space;
  else if (Input::GetKeyDown(KeyCode::Return) && !padB)
    key = KeyCode::Return;
  if (key == KeyCode::None) return false;
  Press(focus_.Current(), key);
  return true;
}

void MenuKeys::Press(BtnHelper* btn, KeyCode key) {
  MainMenu* menu = menu_.Get();
  if (!btn || !menu) return;
  if (btn == menu->btnExitScrt.Get()) {
    if (exitHold_.Active()) return;  // the pointer holds it already
    const BoxCollider* box = btn->boxColl.Get();
    const Vector3 s = btn->transform()->LocalScale();
    const Vector2 size = box ? Vector2(box->size.x * s.x, box->size.y * s.y) : Vector2(4, 4);
    exitHold_.Begin(menu->transform(), btn->transform()->LocalPosition(), size);
    holdKey_ = key;
    Log::Info("Menu keys: holding Exit");
    return;
  }
  if (!btn->OnClick) return;
  Log::Info("Menu keys: " + btn->name() + " pressed");
  btn->OnClick();
}

void MenuKeys::MoveFrame() {
  const bool back = AnyKeyDown({KeyCode::UpArrow, KeyCode::W, KeyCode::LeftArrow, KeyCode::A});
  const bool on = AnyKeyDown({KeyCode::DownArrow, KeyCode::S, KeyCode::RightArrow, KeyCode::D});
  focus_.Move((on ? 1 : 0) - (back ? 1 : 0));
}

}  // namespace vel
