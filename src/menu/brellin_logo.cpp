/*
 * Remembers the object's scale at creation, enlarges the object by a factor of 1.2 on a press and
 * puts the remembered scale back on release; a click hands `url` to the browser.
 */
#include "menu/brellin_logo.h"

#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/transform.h"

namespace vel {

void BrellinLogo::OnCreate() { scaleDef = transform()->LocalScale(); }

void BrellinLogo::OnPointerDown() {
  pressed_ = true;
  transform()->SetLocalScale(transform()->LocalScale() * kPressedScale);
}

void BrellinLogo::OnPointerUp() {
  // A release without a press before it changes nothing.
  if (!pressed_) return;
  pressed_ = false;
  transform()->SetLocalScale(scaleDef);
}

void BrellinLogo::OnClick() {
  if (url.empty()) {
    Log::Warning("BrellinLogo on \"" + name() + "\": the field \"url\" is empty; the logo opens nothing");
    return;
  }
  Application::OpenURL(url);  // refuses, with a warning, anything but http and https
}

}  // namespace vel
