/*
 * Builds text buttons and turns input into calls of their OnClick. Input comes by one of two
 * routes, picked by isTouchEvent: the pointer methods, which also recolour the label, or
 * TouchBeginAll and TouchEndAll, which offer a world point to the listed buttons. The touch route
 * pairs begin and end through touchId, so a begin must come before its end. Changes of text
 * through the button and of the minimum size go through FitCollider, which keeps the hit box in
 * step with the label.
 */
#include "menu/btn_helper.h"

#include <algorithm>

#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "text/ibrellin_text.h"
#include "text/ui_text.h"
#include "text/utext_create.h"

namespace vel {
namespace {

constexpr Vector2 kContainer{15, 3.8f};
constexpr float kFontSizeMax = 4, kFontSizeMin = 1;

}  // namespace

void BtnHelper::OnCreate() {
  if (!boxColl) boxColl = GetComponent<BoxCollider>();
}

BtnHelper* BtnHelper::CreateBtn(Transform* parentTrf, std::string_view nameBtn, Vector3 lpos,
                                bool isAddToTouchList) {
  IBrellinText* view =
      UTextCreate::CreateUiTextGO(parentTrf ? parentTrf->gameObject() : nullptr, nameBtn, true);
  if (view == nullptr) return nullptr;
  GameObject* go = view->GetGameObj();
  auto* btn = go->AddComponent<BtnHelper>();
  if (!btn->boxColl) btn->boxColl = go->AddComponent<BoxCollider>();
  btn->tm = view;
  go->transform()->SetLocalPosition(lpos);
  view->SetTextContainerSize(kContainer);
  view->FontSize(kFontSizeMax, kFontSizeMin);
  view->SetText(u"");
  view->SetColor(MCtrl::defColor);
  if (isAddToTouchList) btn->AddToTouchList();
  return btn;
}

std::u16string BtnHelper::GetText() const { return tm ? tm->GetText() : std::u16string(); }

void BtnHelper::SetText(std::u16string_view text) {
  if (!tm) return;
  // The text goes in first, because FitCollider measures the view's preferred width.
  tm->SetText(text);
  FitCollider();
}

float BtnHelper::LabelSize() const {
  if (!tm) return 0;
  if (const auto* ui = dynamic_cast<const UiText*>(tm)) return ui->ExactFontSize();
  return tm->GetFontSize();
}

void BtnHelper::SetMinTouchSize(Vector2 size) {
  minTouch_ = size;
  FitCollider();
}

void BtnHelper::FitCollider() {
  BoxCollider* c = boxColl.Get();
  if (!c || !tm) return;
  const Vector3 scale = transform()->LocalScale();
  // The collider lives in the button's own (scaled) space; the label is measured in the parent's.
  const float width = std::max(tm->GetPreferredWidth(), minTouch_.x);
  const float height = std::max(tm->GetFontSize(), minTouch_.y);
  // A label 3 wide with a least touch width of 4 at scale 2 gets a box 2 wide, which covers 4 in
  // the parent. A zero scale gives a zero side instead of a division by zero.
  c->size = {scale.x != 0 ? width / scale.x : 0, scale.y != 0 ? height / scale.y : 0, 0};
  c->Refresh();
}

vel::Color BtnHelper::GetColor() const { return tm ? tm->GetColor() : vel::Color{1, 1, 1, 1}; }

void BtnHelper::SetColor(vel::Color color) {
  if (tm) tm->SetColor(color);
}

Vector2 BtnHelper::GetSise() const { return tm ? tm->GetTextContainerSize() : Vector2{0, 0}; }

void BtnHelper::SubscriberOnMouse(std::function<void(const std::string&)> onMouseOver,
                                  std::function<void()> onClick) {
  OnMseOver = std::move(onMouseOver);
  OnClick = std::move(onClick);
}

void BtnHelper::ResetColor() { SetColor(MCtrl::defColor); }

void BtnHelper::OnPointerDown() {
  if (isTouchEvent) return;
  SetColor(MCtrl::overColor);
  isClick = true;
}

void BtnHelper::OnPointerUp() {
  if (isTouchEvent) return;
  SetColor(MCtrl::defColor);
  isClick = false;
}

void BtnHelper::OnPointerClick() {
  if (isTouchEvent) return;
  if (OnClick) OnClick();
  isClick = false;
}

void BtnHelper::AddToTouchList() {
  btnsList.push_back(Ref<BtnHelper>(this));
  // From here on the pointer methods return at once, so one touch can't click the button by both
  // routes.
  isTouchEvent = true;
}

bool BtnHelper::Hit(Vector3 lpos) const {
  BoxCollider* c = boxColl.Get();
  if (!c) return false;
  Aabb b = c->Bounds();
  return lpos.x >= b.min.x && lpos.x <= b.max.x && lpos.y >= b.min.y && lpos.y <= b.max.y;
}

void BtnHelper::CheckTouchBegin(Vector3 lpos, int id) {
  if (!Hit(lpos)) return;
  touchId = id;
  isClick = true;
}

void BtnHelper::CheckTouchEnd(Vector3 lpos, int id) {
  // Only the finger stored by the begin check can click, and clearing touchId below makes a
  // repeated end with that finger's id do nothing.
  if (!Hit(lpos) || id != touchId) return;
  if (OnClick && isClick) OnClick();
  touchId = -1;
}

void BtnHelper::TouchBeginAll(Vector3 worldPoint, int id) {
  auto list = btnsList;
  for (auto& b : list)
    if (BtnHelper* btn = b.Get()) btn->CheckTouchBegin(worldPoint, id);
}

void BtnHelper::TouchEndAll(Vector3 worldPoint, int id) {
  // The loop runs over a copy: an OnClick that creates a listed button pushes to btnsList, which
  // can reallocate and would break a loop over the list itself.
  auto list = btnsList;
  for (auto& b : list)
    if (BtnHelper* btn = b.Get()) btn->CheckTouchEnd(worldPoint, id);
}

}  // namespace vel
