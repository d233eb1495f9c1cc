/*
 * Forwards each call to its callback if one is set; a null friend is dropped, and ContinuePressed
 * without a callback returns false.
 */
#include "core/journey_signals.h"

namespace vel {

void JourneySignals::FriendHelped(CharacterSettings* helped) {
  if (onFriendHelped && helped) onFriendHelped(helped);
}

void JourneySignals::ExitTouched() {
  if (onExitTouched) onExitTouched();
}

void JourneySignals::ForgetProgress() {
  if (onForget) onForget();
}

bool JourneySignals::ContinuePressed(World* world) { return onContinue ? onContinue(world) : false; }

}  // namespace vel
