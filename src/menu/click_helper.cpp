/*
 * Shows the shared main menu on a click, if there is one.
 */
#include "menu/click_helper.h"

#include "menu/main_menu.h"

namespace vel {

void ClickHelper::OnClick() {
  if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->Show(true);
}

}  // namespace vel
