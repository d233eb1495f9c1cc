#pragma once
// The title menu by keyboard and gamepad: one focused button on each of the menu's screens (title,
// about, loading, and the title again as the pause menu), marked as the parents' corner marks its
// own. The arrows, W A S D and the d-pad move the focus in screen order; Return, Space and the pad's A
// press the focused button; Escape, the pad's B and its Start go back on the about screen and resume
// play from the pause menu (as Continue does); on the title at the first start they do nothing.
//
// Exit is a grown-up's gesture: it quits only when held for two seconds (a ring fills round it), by
// the pointer or by the key that pressed it; letting go earlier does nothing.
//
// A pointer press moves the focus to what it pressed; hovering never does. In a frame where the
// pointer acted or a screen was just built, the keys wait for the next frame, so that one frame does
// one thing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/m_ctrl.h"
#include "menu/hold_ring.h"
#include "menu/key_focus.h"
#include "platform/core/field_table.h"
#include "platform/core/input.h"

namespace vel {

class BtnHelper;
class MainMenu;

class MenuKeys : public MCtrl {
 public:
  static void Fields(FieldTable<MenuKeys>&) {}

  // Adds the component to the menu's object (once, from the menu's Init).
  static MenuKeys* AddTo(MainMenu& menu);

  // The menu tells it: one of its screens has just been built or shown again (its buttons exist).
  void ScreenShown();
  // The menu itself has just been shown: the focus goes to the first button (Start, or Continue).
  void MenuShown();

  BtnHelper* Focused() const { return focus_.Current(); }
  // More to reach on the title after its three buttons, in screen order (the level cards); the focus
  // takes them in at once when the title shows.
  void SetTitleExtras(std::vector<Ref<BtnHelper>> extras);
  // How far the hold on Exit is (0..1; 0 while nothing is held).
  float ExitHold() const { return exitHold_.Progress(); }

  void OnFrame() override;
  void OnDisable() override;

 private:
  void FollowPointer();
  void ExitHoldFrame();
  bool Busy() const;
  bool PointerActedThisFrame() const;
  bool BackFrame();
  bool PressFrame();
  void MoveFrame();
  void Press(BtnHelper* btn, KeyCode key);
  void CancelGestures();

  Ref<MainMenu> menu_;
  KeyFocus focus_;
  int mainIndex_ = 0;        // where the focus was on the title screen, for the way back to it
  bool mainShown_ = false;   // the title screen is the one with the focus
  int64_t shownFrame_ = -1;  // the frame a screen was last built or shown
  std::vector<Ref<BtnHelper>> titleExtras_;
  HoldGesture exitHold_;
  KeyCode holdKey_ = KeyCode::None;    // the key that holds Exit; None while the pointer holds it
  KeyCode armedBack_ = KeyCode::None;  // a back key pressed on the pause menu, acting when let go
};

}  // namespace vel
