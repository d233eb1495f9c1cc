#pragma once
// The parents' corner: a small mitten in the top-left corner of the title screen. Held for 3 s it asks
// a sum (three answers to choose from); the right answer opens a screen with the music and sound
// volumes, mute, the language, the size of the on-screen controls, full screen, and a way back. A
// wrong answer goes back to the title. Every choice is a stored setting, applied at once.
//
// Without a pointer: F1 (or a gamepad's Select) held for 3 s on the title screen stands for holding
// the mitten. Inside, the arrows (d-pad) move the focus, Left and Right change the focused setting,
// Return or Space (A) presses the focused button, Escape (B, Start) goes back.
//
// The component sits on the icon's object under the menu; the menu's own screens, buttons and flow
// are untouched (the title screen only moves aside while the corner is open).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/m_ctrl.h"
#include "menu/key_focus.h"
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
  // Open, or closed in this very frame (the key that closed it must not act on the menu as well).
  bool Busy() const;
  // The gate alone, for something only a grown-up may do (the maker's logo opens its web page): the
  // current menu screen steps aside, the sum is asked, and the right answer calls `onRight`; either
  // way the screen comes back as it was.
  void AskGate(std::function<void()> onRight);
  // The focused button of the open screen (null while closed).
  BtnHelper* Focused() const { return IsOpen() ? focus_.Current() : nullptr; }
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
  // A row of the settings screen: its label, what a click does (the next value, round again after
  // the last), and what Left or Right does (one step down or up, stopping at the ends).
  struct SettingRow {
    const char* name;
    std::function<std::u16string()> text;
    std::function<void()> next;
    std::function<void(int)> step;
  };

  Transform* NewScreen(const char* name);
  void BuildSettings();
  BtnHelper* Row(Transform* root, const char* name, float y, const std::u16string& text);
  void RefreshSettings();
  void FitRowsToOneSize();
  bool IconShown() const;
  void PlaceIcon();
  void HoldFrame();
  void KeysFrame();
  void RetranslateMenu();

  Ref<MainMenu> menu_;
  Ref<Transform> screen_;
  Ref<GameObject> settingsTitle_;
  std::vector<SettingRow> rows_;  // the settings screen's rows, in the order of its buttons
  std::vector<Ref<BtnHelper>> rowButtons_;
  KeyFocus focus_;
  bool atGate_ = false;
  int forgetStep_ = 0;  // forget progress: 0 asks, 1 asks once more, 2 done
  static constexpr const char16_t* kForgetTexts[] = {u"Забыть успехи", u"Забыть успехи? Точно?",
                                                     u"Успехи забыты"};
  bool holding_ = false;     // the pointer holds the mitten
  bool keyHolding_ = false;  // F1 or the pad's Select is held
  float held_ = 0;
  int answer_ = 0;
  std::string languageAtOpen_;
  std::function<void()> onRight_;  // set: the gate guards this instead of the settings
  int64_t closedFrame_ = -1;
};

}  // namespace vel
