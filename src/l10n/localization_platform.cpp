// The localization table over the engine's resources, stored settings and application.
#include <string>

#include "l10n/language_choice.h"
#include "l10n/localization.h"
#include "platform/core/resources.h"
#include "platform/core/settings.h"

namespace vel {

LocalizationServices PlatformLocalizationServices() {
  LocalizationServices services;
  // An unresolved path and a failed read both become nullopt, so the caller sees one kind of
  // missing resource.
  services.loadText = [](std::string_view path) -> std::optional<std::string> {
    const std::string file = Resources::Resolve(std::string(path), {".txt"});
    std::string text;
    if (file.empty() || !Resources::ReadText(file, text)) return std::nullopt;
    return text;
  };
  services.systemLocale = [] { return LanguageChoice::Effective(); };
  // HasKey is asked first, which keeps a key that was never stored distinct from one stored with
  // an empty value.
  services.getSetting = [](std::string_view key) -> std::optional<std::string> {
    const std::string k(key);
    if (!Settings::HasKey(k)) return std::nullopt;
    return Settings::GetString(k);
  };
  // Saves after each value, so storing several values in a row costs one save apiece.
  services.setSetting = [](std::string_view key, std::string_view value) {
    Settings::SetString(std::string(key), std::string(value));
    Settings::Save();
  };
  return services;
}

}  // namespace vel
