/*
 * Walks one highlight along a list of buttons: an index picks the button whose label is coloured
 * as selected and behind which a translucent bar is laid. Reset fills the list and makes the bar;
 * Move and Follow go through Set, which clamps the index and has Show repaint. The entries and the
 * bar are references that can read as null, so they are checked before use.
 */
#include "menu/key_focus.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/m_ctrl.h"
#include "menu/btn_helper.h"
#include "menu/solid_panel.h"
#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "text/ibrellin_text.h"

namespace vel {
namespace {

constexpr float kBarDepth = 0.3f;  // just behind the labels, in front of a screen's shade
constexpr Color kBarColor{1, 1, 1, 0.2f};

}  // namespace

void KeyFocus::Reset(Transform* root, std::vector<Ref<BtnHelper>> buttons) {
  Clear();
  buttons_ = std::move(buttons);
  if (root) {
    GameObject* go = root->gameObject()->world()->CreateObject("FocusBar", root);
    auto* bar = go->AddComponent<SolidPanel>();
    bar->color = kBarColor;
    bar_ = go;
  }
  Show();
}

void KeyFocus::Clear() {
  for (auto& b : buttons_)
    if (BtnHelper* btn = b.Get()) btn->ResetColor();
  buttons_.clear();
  index_ = 0;
  if (GameObject* bar = bar_.Get()) bar->world()->Destroy(bar);
  bar_ = nullptr;
}

void KeyFocus::Move(int step) {
  if (step != 0) Set(index_ + step);
}

void KeyFocus::Set(int index) {
  if (buttons_.empty()) return;
  // The empty check above must come first: with no buttons the upper bound would be -1, below the
  // lower one, which std::clamp does not allow. With three buttons, 2 + 1 gives 3 and is held at
  // 2.
  index_ = std::clamp(index, 0, Count() - 1);
  Show();
}

BtnHelper* KeyFocus::Current() const {
  return index_ < Count() ? buttons_[static_cast<size_t>(index_)].Get() : nullptr;
}

bool KeyFocus::Follow(const BtnHelper* button) {
  // A null argument must not match, since an entry whose button is gone also reads as null.
  for (int i = 0; i < Count(); ++i)
    if (button && buttons_[static_cast<size_t>(i)].Get() == button) {
      Set(i);
      return true;
    }
  return false;
}

void KeyFocus::Show() {
  for (int i = 0; i < Count(); ++i) {
    BtnHelper* btn = buttons_[static_cast<size_t>(i)].Get();
    if (!btn || btn->isClick) continue;  // a pointer's press keeps its own look
    const Color want = i == index_ ? MCtrl::selColor : MCtrl::defColor;
    if (btn->GetColor() != want) btn->SetColor(want);
  }
  GameObject* barObj = bar_.Get();
  if (!barObj) return;
  auto* bar = barObj->GetComponent<SolidPanel>();
  BtnHelper* btn = Current();
  IBrellinText* label = btn ? btn->tm : nullptr;
  if (!bar || !btn) return;
  if (!label) {
    // A button without a label (a picture): the bar frames its touch box.
    const BoxCollider* box = btn->boxColl.Get();
    if (!box) return;
    const Vector3 at = btn->transform()->LocalPosition(), s = btn->transform()->LocalScale();
    const Vector2 size{std::abs(box->size.x * s.x), std::abs(box->size.y * s.y)};
    const float margin = 0.1f * std::max(size.x, size.y);
    barObj->transform()->SetLocalPosition({at.x, at.y, at.z + kBarDepth});
    bar->SetSize({size.x + 2 * margin, size.y + 2 * margin});
    return;
  }
  // The bar reaches a little beyond the label on every side.
  const float font = label->GetFontSize();
  const Vector3 at = btn->transform()->LocalPosition();
  // The button's local position is used as the bar's own, which lines up only while both share one
  // parent.
  barObj->transform()->SetLocalPosition({at.x, at.y, at.z + kBarDepth});
  // Font 2 and text 6 wide give 8.4, so 1.2 shows at each end.
  float width = label->GetPreferredWidth() + 1.2f * font;
  if (MCtrl::ScreenWidth > 0) width = std::min(width, 0.95f * MCtrl::ScreenWidth);  // a long label's
  bar->SetSize({width, label->GetPreferredHeight() + 0.3f * font});
}

}  // namespace vel
