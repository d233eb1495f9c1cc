// What can happen to a friend the player meets: taken into the inventory slot, thrown from the
// player's position, collected into the score, unlocked by its key.
#include "core/audio_control.h"
#include "core/journey_signals.h"
#include "friends/bubble_text.h"
#include "friends/camera_links.h"
#include "friends/friends_character_controller.h"
#include "friends/health_handler.h"
#include "friends/inventory.h"
#include "friends/score_handler.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_collection.h"

namespace vel {
namespace {

const AudioClip* Clip(AudioClipRef AudioControl::*role) {
  AudioControl* audio = MCtrl::audCrl.Get();
  return audio ? (audio->*role).Get() : nullptr;
}

// The player faces right when its sprite is flipped (the art faces left).
bool PlayerFacesRight() {
  CharacterSettings* player = MCtrl::playerChSet.Get();
  const Sprite* sprite = player ? player->GetComponent<Sprite>() : nullptr;
  const float x = sprite ? sprite->GetScale().x : player ? player->transform()->LocalScale().x : 1;
  return x < 0;
}

// A friend's picture stands on its feet or floats about its centre; in the slot either kind is
// centred on the slot, so a standing friend does not stick out above the frame.
void CentreInSlot(Transform* friendTr, Transform* slot) {
  Sprite* picture = friendTr->gameObject()->GetComponent<Sprite>();
  if (!picture) return;
  const Rect b = picture->WorldBounds();
  if (!(b.width > 0 && b.height > 0)) return;
  const Vector3 centre = slot->InverseTransformPoint({b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0});
  const Vector3 at = friendTr->LocalPosition();
  friendTr->SetLocalPosition({at.x - centre.x, at.y - centre.y, at.z});
}

}  // namespace

void FriendsCharacterController::PickUpToInventory() {
  // Only a key is taken: one that has been used (or a friend that never was one) stays where it is.
  if (!_tr || !IsKey()) return;
  if (FriendsCharacterController* held = Inventory::currentObjScrt.Get(); held && held != this)
    held->Throw(3);
  const AudioClip* hello = thisChSet ? thisChSet->helloAudioClip.Get() : nullptr;
  MCtrl::PlayOneShot(Clip(&AudioControl::clip_Select), hello);
  CameraLinks::ShowInventory(true);
  if (Transform* slot = MCtrl::inventoryTrf.Get()) {
    _tr->SetParent(slot);
  } else if (!warnedNoSlot_) {
    warnedNoSlot_ = true;
    Log::Warning("FriendsCharacterController on '" + name() +
                 "': the scene has no inventory slot (the camera's \"GameMenu/Inventory\"); the friend "
                 "is held where it is");
  }
  Inventory::currentObjScrt = this;
  if (Transform* slot = MCtrl::inventoryTrf.Get()) {
    _tr->SetLocalPosition({0, 0, -0.5f});
    CentreInSlot(_tr, slot);
  }
  grounded = false;
  if (BubbleText* bubble = MCtrl::bubbleText.Get()) bubble->HideBubble();
  Log::Info(yCyan("PickUpToInventory() -  HideBubble"));
  gameObject()->SetLayer(backgroundLayer);
  if (CharacterSettings* player = MCtrl::playerChSet.Get()) player->key = _tr;
  SetPause(true);
}

void FriendsCharacterController::Throw(float strangth) {
  if (!_tr) return;
  gameObject()->SetLayer(ignoreLayer);
  _tr->SetParent(MCtrl::FriendsTrf.Get());
  const CharacterSettings* player = MCtrl::playerChSet.Get();
  const Vector3 from = player ? player->transform()->LocalPosition() : _tr->LocalPosition();
  _tr->SetLocalPosition({from.x, from.y, -0.25f});
  SetPause(false);
  throwVelocity = strangth * (PlayerFacesRight() ? 1.0f : -1.0f);
  wasThrow = true;
  Log::Info(yWhite("!!! - Throw() "));
  if (CharacterSettings* p = MCtrl::playerChSet.Get()) p->key = nullptr;
  MCtrl::EnteredKey = nullptr;
  Inventory::currentObjScrt = nullptr;
  grounded = false;
  CameraLinks::ShowInventory(false);
}

void FriendsCharacterController::PickUpToScore() {
  if (!_tr) return;
  CharacterSettings* own = thisChSet.Get();
  const int health = own ? own->healthScore : 0, points = own ? own->point : 0;
  MCtrl::PlayOneShot(Clip(health > 0 ? &AudioControl::clip_Nyam : &AudioControl::clip_Bonus),
                     own ? own->helloAudioClip.Get() : nullptr);
  if (health > 0) HealthHandler::AddPoints(health);
  if (points > 0) ScoreHandler::AddPoints(points);
  // Beyond the top edge of the view, out of play.
  if (Camera* cam = MCtrl::f_camera.Get()) {
    _tr->SetParent(cam->transform());
    _tr->SetLocalPosition({-MCtrl::ScreenWidth * 0.5f, MCtrl::ScreenHeight, 2});
  }
  if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
  SetPause(true);
}

void FriendsCharacterController::UnLockKey() {
  CharacterSettings* own = thisChSet.Get();
  Transform* k = own ? own->key.Get() : nullptr;
  if (!k) return;
  own->isLocked = false;
  CharacterSettings* ks = k->gameObject()->GetComponent<CharacterSettings>();
  auto* keyCtrl = k->gameObject()->GetComponent<FriendsCharacterController>();
  // A key still in the slot that stays in the level as a friend is let out at the player's feet.
  if (keyCtrl && Inventory::currentObjScrt.Get() == keyCtrl && ks && !ks->thanksText.empty())
    keyCtrl->Throw(0);
  if (!ks || ks->thanksText.empty()) {
    // Used up: away into the depth, then gone.
    Tweens::MoveZ(k, MCtrl::ScreenHeight * 0.5f, 0.2f);
    if (World* w = k->gameObject()->world()) w->Destroy(k->gameObject(), 0.2f);
  } else {
    ks->isKey = false;
    ks->Text = ks->thanksText;
    const Vector3 p = k->LocalPosition();
    k->SetLocalPosition({p.x, p.y, _tr->LocalPosition().z * 1.1f});
    if (keyCtrl) keyCtrl->isGravity = true;
  }
  own->key = nullptr;
  // Nothing may point at the used key any more. The slot empties if it was still in it (another
  // carried friend stays); the player's touch of it no longer offers it for taking.
  CharacterSettings* player = MCtrl::playerChSet.Get();
  if (player && player->key.Get() == k) {
    player->key = nullptr;
    CameraLinks::ShowInventory(false);
  }
  if (keyCtrl && Inventory::currentObjScrt.Get() == keyCtrl) Inventory::currentObjScrt = nullptr;
  if (MCtrl::EnteredKey.Get() == k->gameObject()) MCtrl::EnteredKey = nullptr;
  own->isWasLocked = true;
  JourneySignals::FriendHelped(own);
  if (!own->newSpriteName.empty()) {
    Sprite* sprite = look.sprite.Get();
    const SpriteCollection* collection = sprite ? sprite->Collection() : nullptr;
    const int index = collection ? collection->FindSprite(own->newSpriteName) : -1;
    if (index >= 0) {
      // The walk clip would paint over the new picture at its next frame.
      if (look.animator) look.Stop();
      sprite->SetSpriteIndex(index);
    }
  }
  if (BubbleText* bubble = MCtrl::bubbleText.Get())
    bubble->ShowBubble(own, false, own->thanksText, nullptr, 1.5f);
  Log::Info(yGreen("UnLockKey() ShowBubble and hide throw 1.5 sec"));
  own->healthScore = 0;
  gameObject()->SetLayer(ignoreLayer);
  MCtrl::PlayOneShot(own->thanksAudioClip.Get(), nullptr);
}

}  // namespace vel
