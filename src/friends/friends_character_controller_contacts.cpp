// A friend's trigger contacts and its meeting operations. The motion needs only the ground steps
// here: touching solid level geometry (not another friend) or a climbable zone means standing.
//
// TO BE COMPLETED by the friend-interaction work: greeting, music, stopping a locked friend,
// contact damage, rewards, the key handover and unlocking (in the three handlers, around the ground
// steps, in their order), and the bodies of PickUpToInventory, Throw, PickUpToScore and UnLockKey.
// Until then those do nothing.
#include "friends/friends_character_controller.h"
#include "platform/core/box_collider.h"

namespace vel {

void FriendsCharacterController::OnContactBegin(BoxCollider* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  if ((go->Layer() == backgroundLayer && !go->CompareTag("Friend")) || go->Layer() == climbLayer)
    grounded = true;
}

void FriendsCharacterController::OnContactStay(BoxCollider* other) {
  if (MCtrl::IsGamePause() || !other) return;
  GameObject* go = other->gameObject();
  // Here friends on the background layer count too.
  if (!grounded && (go->Layer() == backgroundLayer || go->Layer() == climbLayer)) grounded = true;
}

void FriendsCharacterController::OnContactEnd(BoxCollider* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  if (go->CompareTag("Friend")) return;
  if (go->Layer() == backgroundLayer || go->Layer() == climbLayer) grounded = false;
}

// Stubs (to be completed with the interactions).
void FriendsCharacterController::PickUpToInventory() {}
void FriendsCharacterController::Throw(float /*strangth*/) {}
void FriendsCharacterController::PickUpToScore() {}
void FriendsCharacterController::UnLockKey() {}

}  // namespace vel
