/*
 * Answers from a cached choice: the first On() reads the setting into it, and Set() replaces both
 * cache and setting.
 */
#include "core/hints_setting.h"

#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/core/settings.h"

namespace vel::HintsSetting {
namespace {

std::optional<bool> current;

}  // namespace

bool On() {
  if (current) return *current;
  const std::string stored = Settings::GetString(kKey);
  // Anything but "off" counts as on: "yes" gives true and the warning below, empty text gives true
  // silently.
  current = stored != "off";
  if (!stored.empty() && stored != "on" && stored != "off")
    Log::Warning("Settings: " + Settings::FilePath() + ": \"" + kKey + "\" is not on or off (\"" + stored +
                 "\"); on");
  return *current;
}

void Set(bool on) {
  current = on;
  Settings::SetString(kKey, on ? "on" : "off");
}

void Reload() { current.reset(); }

}  // namespace vel::HintsSetting
