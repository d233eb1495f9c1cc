#pragma once
// Turns a text key into the text of the device's language. Keys are the game's Russian phrases
// themselves, so an untranslated key still reads correctly in Russian. All texts come from one
// tab-separated table resource, loaded on first use.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "l10n/localization_table.h"

namespace vel {

// What the table needs of the platform; tests put their own in place.
struct LocalizationServices {
  // The text resource at a path, or nothing when it is missing.
  std::function<std::optional<std::string>(std::string_view path)> loadText;
  // The device's language as a BCP 47 / POSIX locale name ("ru-RU", "de_DE.UTF-8", "be").
  std::function<std::string()> systemLocale;
  std::function<std::optional<std::string>(std::string_view key)> getSetting;
  std::function<void(std::string_view key, std::string_view value)> setSetting;
};

class Localization {
 public:
  Localization() = delete;

  using TextTables = std::map<std::u16string, LocalizationTable::TextMap>;
  using ListTables = std::map<std::u16string, LocalizationTable::ListMap>;

  static constexpr std::string_view kResourcePath = "Preloaded/LZ-Texts";

  // Tables: nothing until the first Init.
  static inline std::optional<TextTables> translations;
  static inline std::optional<ListTables> arrayTranslations;
  static inline std::optional<std::unordered_map<std::u16string, std::u16string>> keyTags;

  static inline std::vector<std::u16string> availableLanguages{u"en", u"ru"};
  static inline std::vector<std::u16string> availableLanguagesFullCode{u"en-us", u"ru-ru"};
  static inline std::vector<std::u16string> availableDevLanguages{u"tk", u"rut", u"it"};
  // The system language last logged (its English name); nothing before the first call.
  static inline std::optional<std::string> lastSysLanguage;
  // Keys already reported missing, with the first language they were missing in.
  static inline std::unordered_map<std::u16string, std::u16string> missingTranslations;
  static inline bool refreshInProgress = false;
  static inline std::string currentAppTextsString;
  static inline std::string pathForFileDirectory = "/media/app_files/";
  static inline std::string appTextsFileName = "app_texts.tsv";
  static inline int64_t appTextsFileRemoteTs = 0;
  static inline std::string appTextsFileTsKey = "app_texts_ts";

  static bool IsInitialized() { return translations.has_value() && arrayTranslations.has_value(); }
  // Stored as a decimal string; missing or unreadable reads 0.
  static int64_t GetAppTextsFileLocalTs();
  static void SetAppTextsFileLocalTs(int64_t value);

  static void Init(bool force = false);
  static std::u16string Translate(std::u16string_view key, std::u16string_view language);
  // In the system language, with every "/" turned into a line break.
  static std::u16string Translate(std::u16string_view key);
  static std::vector<std::u16string> ArrayTranslate(std::u16string_view key);
  static std::u16string GetSystemLanguage();
  static std::vector<std::u16string> GetAvailableLanguages();
  static std::vector<std::u16string> GetAvailableLanguagesNames();
  static bool IsLanguageAcceptable(std::u16string_view language);
  static std::u16string FindClosestMatchingLanguage(std::u16string_view language);
  static std::u16string ToShortCode(std::u16string_view fullCode);
  static std::u16string ToFullCode(std::u16string_view shortCode);
  // Keys prefix0, prefix1, ... present in "en", counted up to the first gap.
  static int GetKeyCount(std::u16string_view prefix);
  static std::optional<std::u16string> GetTagForKey(std::u16string_view key);

  static void SetServices(LocalizationServices services);
  // Back to the state before the first load (tests).
  static void Reset();

 private:
  template <class Tables>
  static const typename Tables::mapped_type* GetTable(std::u16string_view language,
                                                      const std::optional<Tables>& topTable,
                                                      std::u16string_view key);
  static LocalizationServices& Services();
};

// The English name of a locale's language, as the log line about the system language shows it.
std::string LanguageNameOfLocale(std::string_view locale);
// The primary language subtag of a locale name, lower case ("ru-RU" -> "ru", "de_DE.UTF-8" -> "de").
std::string LanguageOfLocale(std::string_view locale);
// The services over the engine's resources, settings and application.
LocalizationServices PlatformLocalizationServices();

}  // namespace vel
