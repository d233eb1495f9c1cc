#pragma once
// What the play tells the journey (levels, progress, the end of a level, hints): the friends, the player's
// contacts and the menu each make one call here at the moment it happens. The journey, which sits above
// them, listens while it exists; with no journey in the scene every call does nothing.
#include <functional>

namespace vel {

class CharacterSettings;
class World;

struct JourneySignals {
  // A locked friend was unlocked with its key (the friend's own settings).
  static void FriendHelped(CharacterSettings* helped);
  // The player touched the level's exit (the menu opens in continue mode right after).
  static void ExitTouched();
  // Continue was pressed in the menu; true when the journey placed the player itself (the menu was
  // opened by the exit), false for a pause (the player stays where she is).
  static bool ContinuePressed(World* world);
  // A parent chose to forget every level reached and every star.
  static void ForgetProgress();

  // Set by the journey while it lives.
  static inline std::function<void(CharacterSettings*)> onFriendHelped;
  static inline std::function<void()> onExitTouched;
  static inline std::function<bool(World*)> onContinue;
  static inline std::function<void()> onForget;
};

}  // namespace vel
