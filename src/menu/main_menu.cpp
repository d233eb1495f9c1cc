#include "menu/main_menu.h"

#include "core/audio_control.h"

namespace vel {

void MainMenu::Init() { MCtrl::mainMenu = this; }

void MainMenu::Show(bool isContinue) {
  gameObject()->SetActive(true);
  if (AudioControl* audio = MCtrl::audCrl.Get()) audio->PlayMenuMusic();
  isContinueMode = isContinue;
}

void MainMenu::Hide() {
  gameObject()->SetActive(false);
  if (AudioControl* audio = MCtrl::audCrl.Get()) audio->PlayLastMusic();
}

void MainMenu::OnEnable() { MCtrl::SetGamePause(true); }

void MainMenu::OnDisable() { MCtrl::SetGamePause(false); }

}  // namespace vel
