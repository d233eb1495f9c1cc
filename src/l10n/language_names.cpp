// Language names of locale codes, for the system-language log line.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "l10n/localization.h"

namespace vel {

// Takes what stands before the first separator, in lower case: "pt_BR.UTF-8" gives "pt". An empty
// locale, or one that starts with a separator, gives "".
std::string LanguageOfLocale(std::string_view locale) {
  std::string language;
  for (char c : locale) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    // A plain char may be negative, which tolower does not accept, so the byte passes through
    // unsigned char first.
    language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return language;
}

// Region and encoding play no part: "en-GB" and "en_US" both give "English". Some codes share a
// name, as nb and no do, so a name can't be turned back into its code.
std::string LanguageNameOfLocale(std::string_view locale) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
      {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},   {"cs", "Czech"},
      {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},   {"et", "Estonian"},
      {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},    {"de", "German"},
      {"el", "Greek"},         {"he", "Hebrew"},        {"hu", "Hungarian"}, {"is", "Icelandic"},
      {"id", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},  {"ko", "Korean"},
      {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"}, {"no", "Norwegian"},
      {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},
      {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
      {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
      {"uk", "Ukrainian"},     {"vi", "Vietnamese"}};
  const std::string language = LanguageOfLocale(locale);
  const auto it =
      std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& p) { return p.first == language; });
  // Codes outside the table end here, and so does the empty one.
  return it == std::end(kNames) ? "Unknown" : std::string(it->second);
}

}  // namespace vel
