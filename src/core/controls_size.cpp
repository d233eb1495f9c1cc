/*
 * Keeps the chosen control size in a cache that is filled from the settings on the first read and
 * replaced on each store; a reload empties it, so the next read goes back to the settings.
 */
#include "core/controls_size.h"

#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/core/settings.h"

namespace vel::ControlsSize {
namespace {

// Indexed by the value of Step in both directions, so the order must match the enum.
constexpr const char* kNames[] = {"small", "medium", "large"};
std::optional<Step> current;

}  // namespace

Step Current() {
  if (current) return *current;
  current = Step::Medium;
  const std::string stored = Settings::GetString(kKey);
  for (int i = 0; i < 3; ++i)
    if (stored == kNames[i]) current = static_cast<Step>(i);
  if (!stored.empty() && *current == Step::Medium && stored != "medium")
    Log::Warning("Settings: " + Settings::FilePath() + ": \"" + kKey +
                 "\" is not small, medium or large (\"" + stored + "\"); medium");
  return *current;
}

void Set(Step step) {
  current = step;
  Settings::SetString(kKey, kNames[static_cast<int>(step)]);
}

float Scale(Step step) {
  switch (step) {
    case Step::Small:
      return 0.75f;
    case Step::Large:
      return 1.35f;
    case Step::Medium:
      break;
  }
  return 1;
}

void Reload() { current.reset(); }

}  // namespace vel::ControlsSize
