#pragma once
// The title menu's part of the headless dump: which screen shows, the focused button, how far a hold
// on Exit or on the logo is, and every place a finger can press now, as pixel boxes (origin bottom
// left): the menu's buttons, logo and corner while the menu shows, else the on-screen joystick's two
// areas, the HUD's panels and the touch-list buttons. Null without a menu.
#include <nlohmann/json.hpp>

namespace vel {

nlohmann::json MenuDump();

}  // namespace vel
