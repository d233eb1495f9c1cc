// The localization table over the engine's resources, stored settings and application.
#include <string>

#include "l10n/localization.h"
#include "platform/core/resources.h"

namespace vel {

LocalizationServices PlatformLocalizationServices() {
  LocalizationServices services;
  services.loadText = [](std::string_view path) -> std::optional<std::string> {
    const std::string file = Resources::Resolve(std::string(path), {".txt"});
    std::string text;
    if (file.empty() || !Resources::ReadText(file, text)) return std::nullopt;
    return text;
  };
  return services;
}

}  // namespace vel
