#pragma once
// The game over's flight home. For the two seconds the player flies back to the start, no friend meets
// her (nobody greets, nobody hurts), a soft sound plays, and the heart fills up again, its number
// counting up with it, to the health she starts again with.
#include "platform/audio/audio_clip.h"

namespace vel {

class ClippedSprite;
class GameObject;
class IBrellinText;

namespace HomewardFlight {

// `player` is the player's object; its contact colliders (children tagged "Player") are switched off,
// and the speech bubble is hidden.
// `heart` and `number` (either may be null) go from `fromHealth` to `toHealth` over `seconds`.
void Begin(GameObject* player, const AudioClip* sound, ClippedSprite* heart, IBrellinText* number,
           int fromHealth, int toHealth, float seconds);

}  // namespace HomewardFlight
}  // namespace vel
