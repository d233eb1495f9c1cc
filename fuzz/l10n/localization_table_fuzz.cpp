// Feeds arbitrary bytes to the localization table reader: it must neither crash nor leak, and what it
// reads must be consistent (every language column has a text map and a list map).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "l10n/localization_table.h"
#include "platform/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (vel::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  vel::LocalizationTable table;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (vel::ReadLocalizationTable(text, "fuzz", table)) {
    if (table.translations.size() != table.arrayTranslations.size()) std::abort();
    for (const auto& [code, texts] : table.translations) {
      if (!table.arrayTranslations.contains(code)) std::abort();
      for (const auto& [key, value] : texts) {
        if (key.empty() || key == u"-") std::abort();
      }
    }
  } else if (!table.translations.empty()) {
    std::abort();
  }
  return 0;
}
