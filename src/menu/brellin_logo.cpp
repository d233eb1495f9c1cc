/*
 * Times a press on the logo and, once it has been held long enough, asks a gate callback before
 * opening the page. A press enlarges the logo and starts the hold gesture, OnFrame feeds that
 * gesture, and LetGo undoes both. Pointer up, disabling and a completed hold share LetGo.
 */
#include "menu/brellin_logo.h"

#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace vel {

void BrellinLogo::OnCreate() { scaleDef = transform()->LocalScale(); }

void BrellinLogo::OnPointerDown() {
  pressed_ = true;
  transform()->SetLocalScale(transform()->LocalScale() * kPressedScale);
  if (!HasAddress()) return;
  const BoxCollider* box = GetComponent<BoxCollider>();
  // Read after the enlargement, so the ring fits the grown logo: a box 2 wide at scale 1 counts as
  // 2.4.
  const Vector3 s = transform()->LocalScale();
  const Vector2 size = box ? Vector2(box->size.x * s.x, box->size.y * s.y) : Vector2(s.x, s.y);
  hold_.Begin(transform()->Parent(), transform()->LocalPosition(), size);
}

void BrellinLogo::OnPointerUp() { LetGo(); }

void BrellinLogo::LetGo() {
  hold_.Cancel();
  if (!pressed_) return;
  pressed_ = false;
  transform()->SetLocalScale(scaleDef);
}

void BrellinLogo::OnDisable() { LetGo(); }

void BrellinLogo::OnFrame() {
  if (!hold_.Active()) return;
  const bool held = pressed_ && Input::GetMouseButton(0);  // the pointer that pressed it, still down
  if (!hold_.Frame(held, Time::DeltaTime())) return;
  LetGo();
  if (!askGrownUp) return;
  // The answer can come after the logo is gone; the Ref then reads as null and nothing opens.
  Ref<BrellinLogo> self(this);
  Log::Info("BrellinLogo: held; asking a grown-up");
  askGrownUp([self] {
    if (BrellinLogo* logo = self.Get()) logo->Open();
  });
}

void BrellinLogo::Open() {
  if (url.empty()) {
    Log::Warning("BrellinLogo on \"" + name() + "\": the field \"url\" is empty; the logo opens nothing");
    return;
  }
  Application::OpenURL(url);  // refuses, with a warning, anything but http and https
}

}  // namespace vel
