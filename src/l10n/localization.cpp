/*
 * Turns text keys into texts from tables that are loaded on first use through replaceable
 * services. A plain lookup takes the system's locale, narrows it to ru or en, and tries that
 * language, then English, then shows the key itself. The tables, the record of missing keys and
 * the last logged language are shared by the lookups until Reset. Services set after a load reach
 * the tables only with the next load.
 */
#include "l10n/localization.h"

#include <algorithm>
#include <charconv>

#include "platform/base/log.h"
#include "platform/text/unicode.h"

namespace vel {
namespace {

constexpr std::u16string_view kFallbackLanguage = u"en";

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<int64_t> ParseInt64(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  // from_chars accepts a minus but no plus, so " +42 " needs this to give 42.
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must fill the whole string: "12x" gives nullopt, as does a value beyond 64 bits.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

int IndexOf(const std::vector<std::u16string>& list, std::u16string_view value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

LocalizationServices& Localization::Services() {
  // Built at the first call; SetServices then overwrites this same object.
  static LocalizationServices services = PlatformLocalizationServices();
  return services;
}

void Localization::SetServices(LocalizationServices services) { Services() = std::move(services); }

// Drops the loaded texts and the memory of what was logged, so warnings can appear again. The
// services stay as they were set.
void Localization::Reset() {
  translations.reset();
  arrayTranslations.reset();
  keyTags.reset();
  lastSysLanguage.reset();
  missingTranslations.clear();
  currentAppTextsString.clear();
}

// A missing service, a missing setting and an unreadable number all give 0, the same as a stored
// 0.
int64_t Localization::GetAppTextsFileLocalTs() {
  const auto& get = Services().getSetting;
  if (!get) return 0;
  const std::optional<std::string> stored = get(appTextsFileTsKey);
  if (!stored) return 0;
  return ParseInt64(*stored).value_or(0);
}

void Localization::SetAppTextsFileLocalTs(int64_t value) {
  if (Services().setSetting) Services().setSetting(appTextsFileTsKey, std::to_string(value));
}

void Localization::Init(bool force) {
  if (IsInitialized() && !force) {
    Log::Info("Localization seems to be initialized already.");
    return;
  }
  // Empty tables go in before the load, so after a failed one translations can still be
  // dereferenced and lookups fall through to the key. A forced Init that fails therefore loses the
  // old texts.
  translations.emplace();
  arrayTranslations.emplace();
  keyTags.emplace();

  const auto& load = Services().loadText;
  std::optional<std::string> text = load ? load(kResourcePath) : std::nullopt;
  if (!text) {
    Log::Warning(std::string(kResourcePath) + ": text resource not found; texts will show their keys");
    return;
  }
  currentAppTextsString = std::move(*text);
  LocalizationTable table;
  if (!ReadLocalizationTable(currentAppTextsString, kResourcePath, table)) return;
  translations = std::move(table.translations);
  arrayTranslations = std::move(table.arrayTranslations);
  keyTags = std::move(table.keyTags);
}

// Gives the language's table only when it holds the key, so a caller may use at() on the result.
// Nullptr stands for no tables, no such language or no such key.
template <class Tables>
const typename Tables::mapped_type* Localization::GetTable(std::u16string_view language,
                                                           const std::optional<Tables>& topTable,
                                                           std::u16string_view key) {
  if (!topTable) {
    Log::Warning("Localization was not initialized properly.");
    return nullptr;
  }
  const auto lang = topTable->find(std::u16string(language));
  if (lang == topTable->end()) {
    Log::Warning("Translations for `" + Unicode::Utf16ToUtf8(language) + "` language not found.");
    return nullptr;
  }
  const std::u16string keyStr(key);
  if (lang->second.contains(keyStr)) return &lang->second;
  // Recorded by key alone, so a missing key is logged once, even if another language lacks it too.
  if (missingTranslations.try_emplace(keyStr, language).second) {
    Log::Warning("The key `" + Unicode::Utf16ToUtf8(key) + "` not found for the `" +
                 Unicode::Utf16ToUtf8(language) + "` language.");
  }
  return nullptr;
}

std::u16string Localization::Translate(std::u16string_view key, std::u16string_view language) {
  if (!IsInitialized()) Init(false);
  const LocalizationTable::TextMap* map = GetTable(language, translations, key);
  if (map == nullptr) {
    // English steps in when the language or the key is missing.
    const auto en = translations->find(std::u16string(kFallbackLanguage));
    if (en == translations->end()) return std::u16string(key);
    map = &en->second;
  }
  const auto it = map->find(std::u16string(key));
  // A text that is present but empty shows the key and does not go on to English.
  if (it == map->end() || it->second.empty()) return std::u16string(key);
  return it->second;
}

std::u16string Localization::Translate(std::u16string_view key) {
  std::u16string text = Translate(key, GetSystemLanguage());
  // A slash in the table marks a line break: "One/Two" becomes two lines. The overload with a
  // language leaves slashes alone, and a key shown for want of a text is changed here too.
  std::replace(text.begin(), text.end(), u'/', u'\n');
  return text;
}

std::vector<std::u16string> Localization::ArrayTranslate(std::u16string_view key) {
  if (!IsInitialized()) Init(false);
  const LocalizationTable::ListMap* map = GetTable(GetSystemLanguage(), arrayTranslations, key);
  if (map != nullptr) return map->at(std::u16string(key));
  // Lists have no English step: a missing one becomes a single entry, the key.
  return {std::u16string(key)};
}

std::u16string Localization::GetSystemLanguage() {
  const std::string locale = Services().systemLocale ? Services().systemLocale() : std::string();
  const std::string name = LanguageNameOfLocale(locale);
  // This runs for each plain lookup, so the name is logged only when it changes.
  if (lastSysLanguage != name) {
    // The native-locale part stays empty on every platform the game runs on.
    Log::Info("systemLanguage is " + name + ", native Locale is " + ": " + " contains gb = " + "False");
    lastSysLanguage = name;
  }
  const std::string language = LanguageOfLocale(locale);
  // Belarusian gets the Russian texts; other locales, the empty one included, get English.
  return language == "ru" || language == "be" ? u"ru" : u"en";
}

std::vector<std::u16string> Localization::GetAvailableLanguages() { return availableLanguages; }

std::vector<std::u16string> Localization::GetAvailableLanguagesNames() {
  std::vector<std::u16string> names;
  for (const std::u16string& language : GetAvailableLanguages())
    names.push_back(Translate(u"language_name", language));
  return names;
}

bool Localization::IsLanguageAcceptable(std::u16string_view language) {
  return IndexOf(GetAvailableLanguages(), language) >= 0;
}

std::u16string Localization::FindClosestMatchingLanguage(std::u16string_view language) {
  return IsLanguageAcceptable(language) ? std::u16string(language) : std::u16string(kFallbackLanguage);
}

// The two code lists are paired by index. An unknown code, or one past the end of the other list,
// takes entry 0; the fixed fallback serves only an empty list.
std::u16string Localization::ToShortCode(std::u16string_view fullCode) {
  const int at = IndexOf(availableLanguagesFullCode, fullCode);
  const size_t i =
      at < 0 || static_cast<size_t>(at) >= availableLanguages.size() ? 0 : static_cast<size_t>(at);
  return availableLanguages.empty() ? std::u16string(kFallbackLanguage) : availableLanguages[i];
}

std::u16string Localization::ToFullCode(std::u16string_view shortCode) {
  const int at = IndexOf(availableLanguages, shortCode);
  const size_t i =
      at < 0 || static_cast<size_t>(at) >= availableLanguagesFullCode.size() ? 0 : static_cast<size_t>(at);
  return availableLanguagesFullCode.empty() ? u"en-us" : availableLanguagesFullCode[i];
}

// Counts keys numbered from 0 in the English table and stops at the first gap: with tip0, tip1 and
// tip3, the prefix "tip" gives 2.
int Localization::GetKeyCount(std::u16string_view prefix) {
  if (!IsInitialized()) Init(false);
  const auto en = translations->find(std::u16string(kFallbackLanguage));
  if (en == translations->end()) return 0;
  int n = 0;
  const std::u16string base(prefix);
  while (en->second.contains(base + Unicode::Utf8ToUtf16(std::to_string(n)))) ++n;
  return n;
}

// Does not load the tables itself, so before the first Init it has no tag for any key.
std::optional<std::u16string> Localization::GetTagForKey(std::u16string_view key) {
  if (!keyTags) return std::nullopt;
  const auto it = keyTags->find(std::u16string(key));
  if (it == keyTags->end()) return std::nullopt;
  return it->second;
}

}  // namespace vel
