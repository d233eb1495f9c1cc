#pragma once
// The localized text table as read from its tab-separated resource: one text map and one list map
// per language column, and the tags written after "%" in key cells.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vel {

struct LocalizationTable {
  using TextMap = std::unordered_map<std::u16string, std::u16string>;
  using ListMap = std::unordered_map<std::u16string, std::vector<std::u16string>>;

  std::map<std::u16string, TextMap> translations;
  std::map<std::u16string, ListMap> arrayTranslations;
  std::unordered_map<std::u16string, std::u16string> keyTags;
};

// Keys whose rows build lists instead of single texts.
inline constexpr std::u16string_view kArrayKeys[] = {u"InfoLessonsText", u"AboutLessonsText"};

// Fills `table` from the resource text (UTF-8, CR LF lines, TAB cells). `source` names the resource
// in warnings; `table` starts empty. Returns false, leaving it empty, when line 0 is not a table header.
bool ReadLocalizationTable(std::string_view text, std::string_view source, LocalizationTable& table);

}  // namespace vel
