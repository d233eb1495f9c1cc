#include "menu/btn_helper.h"

#include "platform/core/box_collider.h"

namespace vel {

void BtnHelper::OnCreate() {
  if (!boxColl) boxColl = GetComponent<BoxCollider>();
}

void BtnHelper::AddToTouchList() {
  btnsList.push_back(Ref<BtnHelper>(this));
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
  auto list = btnsList;
  for (auto& b : list)
    if (BtnHelper* btn = b.Get()) btn->CheckTouchEnd(worldPoint, id);
}

}  // namespace vel
