#pragma once
// The maker's logo on the about screen: it grows while pressed and a click opens the maker's web site
// in the browser. The address is the field `url` (set in the scene), or the stored setting
// "maker_url" when that is set; only http and https addresses are opened.
#include <string>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class BrellinLogo : public MCtrl {
 public:
  static constexpr const char* kDefaultUrl = "https://velmira.example.org/";
  static constexpr const char* kUrlSetting = "maker_url";
  static constexpr float kPressedScale = 1.2f;

  std::string url = kDefaultUrl;
  Vector3 scaleDef{1.0f};

  static void Fields(FieldTable<BrellinLogo>& t) { t.Add("url", &BrellinLogo::url); }

  // The address a click opens: the stored setting when set, else the field; "" when neither is usable.
  std::string MakerUrl() const;

  void OnCreate() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnClick() override;

 private:
  bool pressed_ = false;
};

}  // namespace vel
