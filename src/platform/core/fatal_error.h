#pragma once
// An error the game cannot run past (no display, no assets): said once on stderr and, where a window
// could have been shown (a display is named and the video driver is a real one), in a message box,
// since a game started from the desktop menu has no terminal to read. The caller then exits with 1.
#include <string>

namespace vel::FatalError {

// `message` is the whole text, one or more lines; `windowed` is false for headless runs (stderr only).
void Show(const std::string& message, bool windowed);

// Whether a message box can be seen: a display is named in the environment and SDL_VIDEODRIVER does not
// pick a driver that shows nothing (dummy, offscreen). `getenv` is std::getenv outside the tests.
bool CanShowBox(const char* (*getenv)(const char*));

}  // namespace vel::FatalError
