#pragma once
// The application: system language, quitting, opening a web page, the platform, and the bridge to
// the Android activity (a no-op elsewhere).
#include <string>

namespace vel::Application {

// Two-letter language code of the user's first preferred locale ("ru", "en", ...): SDL's preferred
// locales, then LANG; "en" when neither says.
std::string SystemLanguage();
// For tests and the --lang option: overrides what SystemLanguage returns ("" clears it).
void SetLanguageOverride(const std::string& code);

void Quit();
bool QuitRequested();
void ClearQuit();

// Opens an http or https address in the user's browser (never through a shell). Anything else is
// refused with a warning. False when refused or when the system could not open it.
bool OpenURL(const std::string& url);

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
