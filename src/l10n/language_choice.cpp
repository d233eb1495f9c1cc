#include "l10n/language_choice.h"

#include <cassert>

#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/settings.h"

namespace vel::LanguageChoice {
namespace {
bool warned = false;  // a bad stored value is named once a run, not on every text
}  // namespace

std::string Stored() {
  const std::string stored = Settings::GetString(kKey);
  if (stored.empty() || stored == "ru" || stored == "en") return stored;
  if (!warned) {
    warned = true;
    Log::Warning("Settings: " + Settings::FilePath() + ": \"" + kKey + "\" is not ru or en (\"" + stored +
                 "\"); using the system's language");
  }
  return "";
}

void Store(const std::string& code) {
  // Checked in debug builds only; with NDEBUG another code would be stored, and Stored() would
  // then turn it down.
  assert(code.empty() || code == "ru" || code == "en");
  // No key means the system's language, so forgetting the choice removes it.
  if (code.empty())
    Settings::DeleteKey(kKey);
  else
    Settings::SetString(kKey, code);
}

std::string Effective() {
  if (!Application::LanguageOverride().empty()) return Application::LanguageOverride();
  std::string stored = Stored();
  // The languages the texts come in; Belarusian readers get the Russian texts.
  return stored.empty() ? Application::SystemLanguage({"ru", "en", "be"}) : stored;
}

}  // namespace vel::LanguageChoice
