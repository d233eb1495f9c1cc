/*
 * Stages the flight home around the player without moving it; the caller runs that move itself.
 * Colliders tagged "Player" go off, the bubble hides, the sound plays, and then one tween drives
 * both heart and number from the last health to the target, so the two stay in step.
 */
#include "friends/homeward_flight.h"

#include <cmath>

#include "core/m_ctrl.h"
#include "friends/bubble_text.h"
#include "friends/health_handler.h"
#include "platform/core/box_collider.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/video/sprite.h"
#include "text/ibrellin_text.h"

namespace vel::HomewardFlight {

void Begin(GameObject* player, const AudioClip* sound, ClippedSprite* heart, IBrellinText* number,
           int fromHealth, int toHealth, float seconds) {
  if (player)
    for (BoxCollider* box : player->GetComponentsInChildren<BoxCollider>(true))
      if (box->gameObject()->CompareTag("Player")) box->SetEnabled(false);
  if (BubbleText* bubble = MCtrl::bubbleText.Get()) bubble->HideBubble();
  MCtrl::PlayOneShot(sound, nullptr);
  if (!heart && !number) return;
  // Held as Refs and checked at each tick, since a view may go away mid-flight.
  Ref<ClippedSprite> fill(heart);
  Ref<IBrellinText> shown(number);
  // The number counts up and the heart fills with it, a hundredth of its width per point up to 100.
  const float from = static_cast<float>(fromHealth > 0 ? fromHealth : 0);
  // Going from 10 to 100, a tick at 54.6 sets the width to 0.546 and the number to 55.
  Tweens::To(
      heart, [from] { return from; },
      [fill, shown](float health) {
        if (ClippedSprite* h = fill.Get()) h->SetClipRect({0, 0, Clamp01(health * 0.01f), 1});
        ShowCounterText(shown.Get(), static_cast<int>(std::lround(health)));
      },
      static_cast<float>(toHealth), seconds)
      .OnComplete([shown, toHealth] { ShowCounterText(shown.Get(), toHealth); });
}

}  // namespace vel::HomewardFlight
