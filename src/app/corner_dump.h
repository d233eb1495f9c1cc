#pragma once
// The parents' corner's part of the headless dump: whether it is open, the gate's answer (0 when no
// gate shows), which screen, the focused button, and every button's text and box (relative to the
// screen's centre); null without a menu.
#include <nlohmann/json.hpp>

namespace vel {

nlohmann::json CornerDump();

}  // namespace vel
