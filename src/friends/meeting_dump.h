#pragma once
// The friends' part of the headless dump: what the player carries, whose contact is active, the key
// the player touches, the bubble (shown, size, text, picture, button, pending hide) and whether the
// inventory frame shows.
#include "platform/core/json_writer.h"

namespace vel {

JsonValue MeetingDump();

}  // namespace vel
