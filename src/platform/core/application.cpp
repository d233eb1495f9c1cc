/*
 * Answers questions about the surroundings of the run and carries its quit state. The language is
 * settled by falling through sources, from the override to the environment, then SDL's locales,
 * then "en". Quit calls and stop signals set separate flags that QuitRequested joins, so the loop
 * that polls it decides when to end. Web addresses are checked before any opener sees them.
 */
#include "platform/core/application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>

#include "platform/base/log.h"

namespace vel::Application {
namespace {
std::string languageOverride;
bool quitRequested = false;
int exitCode = 0;
volatile std::sig_atomic_t stopSignal = 0;

// Only stores the number, since very little else is allowed inside a signal handler; QuitRequested
// reads it later.
extern "C" void OnStopSignal(int number) { stopSignal = number; }

// Lower-cases the first two letters, so "ru_RU.UTF-8" gives "ru". Null, or fewer than two leading
// letters as in "C", gives "".
std::string TwoLetters(const char* s) {
  std::string out;
  for (int i = 0; s && s[i] && i < 2 && std::isalpha(static_cast<unsigned char>(s[i])); ++i)
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))));
  return out.size() == 2 ? out : std::string();
}
}  // namespace

std::string LanguageFromEnvironment(const char* (*getenv)(const char*),
                                    const std::vector<std::string>& supported) {
  auto value = [&](const char* var) -> std::string {
    const char* v = getenv(var);
    return v ? v : "";
  };
  std::string locale;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (locale = value(var); !locale.empty()) break;
  const std::string language = value("LANGUAGE");
  if (locale.empty() && language.empty()) return "";
  // Also reached with LANGUAGE set but no locale, which counts as the C locale.
  if (locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX") return "en";
  auto known = [&](const std::string& code) {
    return !code.empty() &&
           (supported.empty() || std::find(supported.begin(), supported.end(), code) != supported.end());
  };
  // With LANGUAGE "de:ru:en" and only "ru" and "en" supported, "de" is passed over and "ru"
  // returned. An empty LANGUAGE makes one pass with an empty code, which `known` rejects.
  for (size_t start = 0; start <= language.size();) {
    size_t end = language.find(':', start);
    if (end == std::string::npos) end = language.size();
    const std::string code = TwoLetters(language.substr(start, end - start).c_str());
    if (known(code)) return code;
    start = end + 1;
  }
  // The locale's own language is not checked against `supported`.
  return TwoLetters(locale.c_str());
}

std::string SystemLanguage(const std::vector<std::string>& supported) {
  if (!languageOverride.empty()) return languageOverride;
  std::string code =
      LanguageFromEnvironment([](const char* var) -> const char* { return std::getenv(var); }, supported);
  if (!code.empty()) return code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the array with an entry whose language is null; the whole array is one allocation,
    // freed below.
    for (const SDL_Locale* l = locales; l->language && code.empty(); ++l)
      if (std::string two = TwoLetters(l->language);
          !two.empty() &&
          (supported.empty() || std::find(supported.begin(), supported.end(), two) != supported.end()))
        code = two;
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  return "en";
}

void SetLanguageOverride(const std::string& code) { languageOverride = code; }
const std::string& LanguageOverride() { return languageOverride; }

void Quit(int code) {
  quitRequested = true;
  // A later Quit(0) keeps an earlier failure: Quit(2) then Quit(0) still exits with 2.
  if (code != 0) exitCode = code;
}
bool QuitRequested() { return quitRequested || stopSignal != 0; }
int ExitCode() { return exitCode; }
void ClearQuit() {
  quitRequested = false;
  exitCode = 0;
  stopSignal = 0;
}

void WatchStopSignals() {
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
#ifdef SIGXFSZ
  // With the signal ignored, a write past the limit returns an error instead of ending the
  // process. Platforms without this signal skip the line.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

namespace {
std::function<bool(const std::string&)> urlOpener;
}  // namespace

void SetUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener = std::move(opener); }

bool OpenURL(const std::string& url) {
  auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
  bool safe = (startsWith("https://") || startsWith("http://")) &&
              url.find_first_of(" \t\r\n\"'`") == std::string::npos;
  if (!safe) {
    Log::Warning("Application: refusing to open \"" + url + "\" (only http and https addresses)");
    return false;
  }
  // A replacement opener sees only accepted addresses, and its result is returned as it is, with
  // no warning added here.
  if (urlOpener) return urlOpener(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Application: could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

std::string PlatformName() {
  std::string p = SDL_GetPlatform();
  if (p == "Mac OS X") return "macOS";
  return p;
}

bool IsAndroid() { return PlatformName() == "Android"; }
bool IsEditor() { return false; }

bool CallActivity(const std::string& method, bool argument) {
  if (!IsAndroid()) {
    Log::Info("Application: no Android activity here; skipped " + method + "(" +
              (argument ? "true" : "false") + ")");
    return false;
  }
  // The Android build provides this through SDL's JNI environment.
  Log::Info("Application: calling activity " + method);
  return false;
}

}  // namespace vel::Application
