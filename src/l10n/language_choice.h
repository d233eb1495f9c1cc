#pragma once
// The language a parent chose for the game, stored under "language": "ru", "en", or nothing for the
// system's. The choice stands over the system's language; only --lang stands over it.
#include <string>

namespace vel::LanguageChoice {

inline constexpr const char* kKey = "language";

// "ru", "en", or "" for the system's (a stored value that is neither gives one warning and "").
std::string Stored();
// Stores the choice ("" forgets it); anything but "ru", "en" and "" is a programmer's mistake.
void Store(const std::string& code);
// The language the texts are shown in: --lang, else the stored choice, else the system's.
std::string Effective();

}  // namespace vel::LanguageChoice
