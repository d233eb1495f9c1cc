#pragma once
// The maker's logo on the about screen: it grows while pressed. Its web page is for grown-ups: held
// for two seconds (a ring fills round it) the logo asks the parents' gate, and only the right answer
// opens the page in the browser; a tap, or letting go earlier, does nothing. The address is the field
// `url`, set in the scene; without one the logo is only a picture. Only http and https addresses are
// opened.
#include <functional>
#include <string>

#include "core/m_ctrl.h"
#include "menu/hold_ring.h"
#include "platform/core/field_table.h"

namespace vel {

class BrellinLogo : public MCtrl {
 public:
  static constexpr float kPressedScale = 1.2f;

  std::string url;  // the maker's web page; empty: none
  Vector3 scaleDef{1.0f};
  // Set by the menu: asks the grown-ups' gate and calls its argument on the right answer. Unset: the
  // page is never opened.
  std::function<void(std::function<void()>)> askGrownUp;

  static void Fields(FieldTable<BrellinLogo>& t) { t.Add("url", &BrellinLogo::url); }

  bool HasAddress() const { return !url.empty(); }
  // Opens the page now (what the gate's right answer does); a warning when there is no usable address.
  void Open();
  float HoldProgress() const { return hold_.Progress(); }

  void OnCreate() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void LetGo();
  bool pressed_ = false;
  HoldGesture hold_;
};

}  // namespace vel
