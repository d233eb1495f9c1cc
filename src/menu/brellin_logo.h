#pragma once
// The maker's logo on the about screen: it grows while pressed and a click opens the maker's web site
// in the browser. The address is the field `url`, set in the scene (the project's page by default);
// only http and https addresses are opened.
#include <string>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class BrellinLogo : public MCtrl {
 public:
  static constexpr const char* kDefaultUrl = "https://velmira.example.org/";
  static constexpr float kPressedScale = 1.2f;

  std::string url = kDefaultUrl;
  Vector3 scaleDef{1.0f};

  static void Fields(FieldTable<BrellinLogo>& t) { t.Add("url", &BrellinLogo::url); }

  void OnCreate() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnClick() override;

 private:
  bool pressed_ = false;
};

}  // namespace vel
