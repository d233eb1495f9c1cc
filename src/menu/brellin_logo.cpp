#include "menu/brellin_logo.h"

#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/settings.h"
#include "platform/core/transform.h"

namespace vel {

std::string BrellinLogo::MakerUrl() const {
  return Settings::HasKey(kUrlSetting) ? Settings::GetString(kUrlSetting) : url;
}

void BrellinLogo::OnCreate() { scaleDef = transform()->LocalScale(); }

void BrellinLogo::OnPointerDown() {
  pressed_ = true;
  transform()->SetLocalScale(transform()->LocalScale() * kPressedScale);
}

void BrellinLogo::OnPointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  transform()->SetLocalScale(scaleDef);
}

void BrellinLogo::OnClick() {
  const std::string address = MakerUrl();
  if (address.empty()) {
    Log::Warning(std::string("BrellinLogo: no maker address (setting \"") + kUrlSetting +
                 "\" and the field \"url\" are empty); the logo opens nothing");
    return;
  }
  Application::OpenURL(address);  // refuses, with a warning, anything but http and https
}

}  // namespace vel
