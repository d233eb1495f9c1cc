#include "platform/core/fatal_error.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vel::FatalError {

bool CanShowBox(const char* (*getenv)(const char*)) {
  auto set = [&](const char* var) {
    const char* v = getenv(var);
    return v && *v;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
  const char* driver = getenv("SDL_VIDEODRIVER");
  const std::string d = driver ? driver : "";
  return d != "dummy" && d != "offscreen" && d != "evdev";
}

void Show(const std::string& message, bool windowed) {
  std::fprintf(stderr, "velmira: %s\n", message.c_str());
  std::fflush(stderr);
  if (!windowed || !CanShowBox([](const char* var) -> const char* { return std::getenv(var); })) return;
  // The box waits for the player, but nothing else is left to do: a stop signal ends the program at once
  // (the game's own handler only asks the frame loop to stop, and no frame runs under the box).
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  // Needs no video started; with a display that does not answer it fails at once, and stderr has it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmira", message.c_str(), nullptr);
}

}  // namespace vel::FatalError
