#pragma once
// How large the on-screen stick and jump button are drawn, as a parent chose it: three steps, stored
// under "controls_size" ("small", "medium", "large"); nothing stored is the medium step, the size the
// level's content gives them.
namespace vel::ControlsSize {

enum class Step { Small = 0, Medium = 1, Large = 2 };

inline constexpr const char* kKey = "controls_size";

// The stored step (read once; a bad stored value gives one warning and Medium).
Step Current();
// Stores the step; the joystick follows on its next frame.
void Set(Step step);
// The visuals' scale for a step: 0.75, 1, 1.35.
float Scale(Step step);
// Forgets what was read (tests).
void Reload();

}  // namespace vel::ControlsSize
