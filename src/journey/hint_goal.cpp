/*
 * Picks one goal from what the friends and the player hold now and keeps no state between calls:
 * one pass over the friends finds a lock to open or the nearest key, and a second decides whether
 * the way out may show.
 */
#include "journey/hint_goal.h"

#include <limits>

#include "body/character_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace vel {

HintGoal FindHintGoal(const std::vector<CharacterSettings*>& friends, const CharacterSettings* player,
                      Vector3 playerAt, GameObject* wayOut) {
  const Transform* carried = player ? player->key.Get() : nullptr;
  HintGoal best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (CharacterSettings* lock : friends) {
    if (!lock || !lock->isLocked) continue;
    Transform* key = lock->key.Get();
    if (!key) continue;
    // Ends the search even when a nearer key was noted earlier; key is not null here, so empty
    // hands never match.
    if (key == carried) return {lock->gameObject(), HintGoal::Kind::Lock};
    const float d = glm::length(key->Position() - playerAt);
    if (d < bestDistance) {
      bestDistance = d;
      best = {key->gameObject(), HintGoal::Kind::Key};
    }
  }
  if (best.target) return best;
  // Every lock that waits for a key is open (a lock whose key is gone cannot be helped).
  for (CharacterSettings* lock : friends)
    if (lock && lock->isLocked && lock->key) return {};
  return wayOut ? HintGoal{wayOut, HintGoal::Kind::WayOut} : HintGoal{};
}

}  // namespace vel
