#pragma once
// What the voice player is doing, for the headless dump.
#include <nlohmann/json.hpp>

namespace vel {
nlohmann::json VoiceDump();
}
