#pragma once
// The parents' corner: a small mitten in the top-left corner of the title screen. Held for 3 s it asks
// a sum (three answers to choose from); the right answer opens a screen with the music and sound
// volumes, mute, the language, the size of the on-screen controls, full screen, and a way back. A
// wrong answer goes back to the title. Every choice is a stored setting, applied at once.
//
// The component sits on the icon's object under the menu; the menu's own screens, buttons and flow
// are untouched (the title screen only moves aside while the corner is open).
#include <string>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class BtnHelper;
class MainMenu;

class ParentsCorner : public MCtrl {
 public:
  static constexpr float kHoldSeconds = 3;
  static constexpr const char* kObjectName = "ParentsCorner";

  static void Fields(FieldTable<ParentsCorner>&) {}

  // Adds the icon under the menu (once, from the menu's Init).
  static ParentsCorner* AddTo(MainMenu& menu);

  bool IsOpen() const { return screen_.Get() != nullptr; }
  // The sum shown at the gate and its answer (for tests; 0 while no gate is shown).
  int Answer() const { return answer_; }

  // The steps, public for tests: the gate after the hold, an answer, the settings rows.
  void OpenGate();
  void Answered(int value);
  void Close();

  void OnFrame() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  Transform* NewScreen(const char* name);
  void BuildSettings();
  BtnHelper* Row(Transform* root, const char* name, float y, const std::u16string& text);
  void PlaceIcon();
  void RetranslateMenu();

  Ref<MainMenu> menu_;
  Ref<Transform> screen_;
  bool holding_ = false;
  float held_ = 0;
  int answer_ = 0;
  std::string languageAtOpen_;
};

}  // namespace vel
