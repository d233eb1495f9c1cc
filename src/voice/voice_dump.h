#pragma once
// What the voice player is doing, for the headless dump.
#include "platform/core/json_writer.h"

namespace vel {
JsonValue VoiceDump();
}
