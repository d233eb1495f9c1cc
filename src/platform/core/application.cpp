#include "platform/core/application.h"

#include <SDL.h>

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

extern "C" void OnStopSignal(int number) { stopSignal = number; }

std::string TwoLetters(const char* s) {
  std::string out;
  for (int i = 0; s && s[i] && i < 2 && std::isalpha(static_cast<unsigned char>(s[i])); ++i)
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))));
  return out.size() == 2 ? out : std::string();
}
}  // namespace

std::string LanguageFromEnvironment(const char* (*getenv)(const char*)) {
  // As gettext reads them; LANGUAGE is a list ("ru:en"), its first entry counts.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(var);
    if (!value || !*value) continue;
    std::string code = TwoLetters(value);
    const std::string whole(value);
    if (code.empty() || whole == "C" || whole.rfind("C.", 0) == 0 || whole == "POSIX") return "en";
    return code;
  }
  return "";
}

std::string SystemLanguage() {
  if (!languageOverride.empty()) return languageOverride;
  std::string code = LanguageFromEnvironment([](const char* var) -> const char* { return std::getenv(var); });
  if (!code.empty()) return code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    code = TwoLetters(locales[0].language);
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  return "en";
}

void SetLanguageOverride(const std::string& code) { languageOverride = code; }
const std::string& LanguageOverride() { return languageOverride; }

void Quit(int code) {
  quitRequested = true;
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
