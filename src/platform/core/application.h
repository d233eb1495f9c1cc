#pragma once
// The application: system language, quitting, opening a web page, the platform, and the bridge to
// the Android activity (a no-op elsewhere).
#include <functional>
#include <string>
#include <vector>

namespace vel::Application {

// Two-letter language code of the user's language ("ru", "en", ...): the --lang override, else what
// the environment says as gettext reads it (see LanguageFromEnvironment), else the system's preferred
// locales (phones); "en" when none says. `supported` are the languages the game has, best first
// among equals; empty takes whatever is named first.
std::string SystemLanguage(const std::vector<std::string>& supported = {});
// The same from the locale variables alone, read through `getenv` (tests pass their own), by gettext's
// rules: the locale is the first set of LC_ALL, LC_MESSAGES and LANG; under the C or POSIX locale
// (or none: that is C) LANGUAGE is ignored and the answer is "en"; else LANGUAGE, a colon list
// ("de:ru:en"), gives its first entry that is supported; else the locale's own language. "" when
// nothing at all is set.
std::string LanguageFromEnvironment(const char* (*getenv)(const char*),
                                    const std::vector<std::string>& supported = {});
// For tests and the --lang option: overrides what SystemLanguage returns ("" clears it).
void SetLanguageOverride(const std::string& code);
const std::string& LanguageOverride();

// Ends the run after the frame; a non-zero `exitCode` is the program's (nothing could be played).
void Quit(int exitCode = 0);
bool QuitRequested();
int ExitCode();
void ClearQuit();
// SIGTERM and SIGINT ask to quit (the run ends after its frame, its files written); a file-size limit
// (SIGXFSZ) no longer kills the program: the write that passes it fails and says so.
void WatchStopSignals();

// Opens an http or https address in the user's browser (never through a shell). Anything else is
// refused with a warning. False when refused or when the system could not open it.
bool OpenURL(const std::string& url);
// Replaces how an accepted address is opened (headless runs and tests log it instead of starting a
// browser); an empty function restores the system's browser.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

// The resource folder of files shipped as they are, such as the level's asset bundles.
inline std::string StreamingAssetsPath() { return "StreamingAssets"; }

// "Linux", "Android", "iOS", "Windows", "macOS".
std::string PlatformName();
bool IsAndroid();
bool IsEditor();

// Calls a no-argument method of the current Android activity ("moveTaskToBack" with true).
// Elsewhere it only logs what it would do and returns false.
bool CallActivity(const std::string& method, bool argument);

}  // namespace vel::Application
