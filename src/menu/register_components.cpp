/*
 * Adds the title menu's component types to the one shared component registry, one call for each
 * type, so that scenes and templates can create them.
 */
#include "menu/register_components.h"

#include "menu/brellin_logo.h"
#include "menu/btn_helper.h"
#include "menu/click_helper.h"
#include "menu/demo_animator.h"
#include "menu/hold_ring.h"
#include "menu/loading_indicator.h"
#include "menu/loading_indicator_demo.h"
#include "menu/main_menu.h"
#include "menu/menu_keys.h"
#include "platform/core/component_registry.h"

namespace vel {

// Gives the registry the types alone; it creates no component and touches no scene.
void RegisterMenuComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<MainMenu>();
  r.Add<BtnHelper>();
  r.Add<ClickHelper>();
  r.Add<BrellinLogo>();
  r.Add<DemoAnimator>();
  r.Add<LoadingIndicator>();
  r.Add<LoadingIndicatorDemo>();
  r.Add<MenuKeys>();
  r.Add<HoldRing>();
}

}  // namespace vel
