#pragma once
// The title menu on the scene object "MainMenu", shown over the running level. The game is paused
// exactly while the menu object is active.
//
// Built so far: registration, Show / Hide with the pause flag and the music switch. The screens
// (title, buttons, about and loading screens) and their layout are not built yet: Show activates an
// empty menu object, and nothing on it hides it again except a call to Hide().
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class MainMenu : public MCtrl {
 public:
  bool isContinueMode = false;  // shown during play: start then continues the game

  static void Fields(FieldTable<MainMenu>&) {}

  // Called once by the follow camera.
  void Init();
  // Activates the menu object (which pauses the game) and plays the menu music.
  void Show(bool isContinue);
  // Deactivates the menu object (which resumes the game) and resumes the game music.
  void Hide();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vel
