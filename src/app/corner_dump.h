#pragma once
// The parents' corner's part of the headless dump: whether it is open, the gate's answer (0 when no
// gate shows), which screen, the focused button, and every button's text and box (relative to the
// screen's centre); null without a menu.
#include "platform/core/json_writer.h"

namespace vel {

JsonValue CornerDump();

}  // namespace vel
