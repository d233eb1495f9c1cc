#pragma once
// Whether the youngest get hints (a sparkle over the next goal, then an arrow toward it), as a parent
// chose it in the parents' corner: stored under "hints" as "on" or "off"; nothing stored is on.
namespace vel::HintsSetting {

inline constexpr const char* kKey = "hints";

// The stored choice (read once; a bad stored value gives one warning and on).
bool On();
void Set(bool on);
// Forgets what was read (tests).
void Reload();

}  // namespace vel::HintsSetting
