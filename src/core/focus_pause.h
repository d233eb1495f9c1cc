#pragma once
// The window lost the focus or was minimised (on Android: the activity paused): the game holds still
// with the pause flag, as the menu sets it but without showing the menu, and the music and sounds fall
// silent. Back in focus both go on, unless the menu holds the pause.
//
// Going to the background (a phone's home button, a call) is more: the settings are written at once
// (and whatever else listens, e.g. the progress), since the system may end the app there without
// another word; and back in the foreground the game stays paused and silent until the child touches
// the screen (or clicks, or presses a key), so that nothing moves before she is looking.
#include <functional>

namespace vel::FocusPause {

// Called at the end of a frame for each focus change of that frame, so that the frame's own input
// (fingers cancelled when the focus went) is seen before the pause.
void OnFocus(bool focused);
// Called at the end of a frame for each background change of that frame: false going, true back.
void OnBackground(bool foreground);
// Called at the end of every frame with whether a finger, button or key went down in it: the first
// press after coming back from the background lets the game go on.
void OnFramePresses(bool pressed);
// True while the pause flag is held because of a focus loss.
bool Holding();
// True from going to the background until the first press after coming back.
bool WaitingForPress();
// Called, in the order added, each time the game goes to the background (after the settings are written).
void AddBackgroundListener(std::function<void()> listener);
// Forgets a held pause and the listeners (tests; a new scene starts fresh).
void Reset();

}  // namespace vel::FocusPause
