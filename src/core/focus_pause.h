#pragma once
// The window lost the focus or was minimised (on Android: the activity paused): the game holds still
// with the pause flag, as the menu sets it but without showing the menu, and the music and sounds fall
// silent. Back in focus both go on, unless the menu holds the pause.
namespace vel::FocusPause {

// Called at the end of a frame for each focus change of that frame, so that the frame's own input
// (fingers cancelled when the focus went) is seen before the pause.
void OnFocus(bool focused);
// True while the pause flag is held because of a focus loss.
bool Holding();
// Forgets a held pause (tests; a new scene starts fresh).
void Reset();

}  // namespace vel::FocusPause
