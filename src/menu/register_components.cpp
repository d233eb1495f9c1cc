#include "menu/register_components.h"

#include "menu/brellin_logo.h"
#include "menu/btn_helper.h"
#include "menu/click_helper.h"
#include "menu/demo_animator.h"
#include "menu/loading_indicator.h"
#include "menu/loading_indicator_demo.h"
#include "menu/main_menu.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterMenuComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<MainMenu>("MainMenu");
  r.Add<BtnHelper>("BtnHelper");
  r.Add<ClickHelper>("ClickHelper");
  r.Add<BrellinLogo>("BrellinLogo");
  r.Add<DemoAnimator>("DemoAnimator");
  r.Add<LoadingIndicator>("LoadingIndicator");
  r.Add<LoadingIndicatorDemo>("LoadingIndicatorDemo");
}

}  // namespace vel
