// A friend's trigger contacts: standing on ground, and meeting the player (greeting, music, a locked
// friend stopping, the key handover, contact damage) or another friend (its key unlocks it).
#include <string>

#include "core/audio_control.h"
#include "friends/bubble_text.h"
#include "friends/friend_landing.h"
#include "friends/friends_character_controller.h"
#include "friends/health_handler.h"
#include "friends/player_body.h"
#include "friends/score_handler.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/time.h"

namespace vel {
namespace {

// The sound of a role in the audio controller; none without one.
const AudioClip* RoleClip(AudioClipRef AudioControl::*role) {
  AudioControl* audio = MCtrl::audCrl.Get();
  return audio ? (audio->*role).Get() : nullptr;
}

}  // namespace

// The player's contact collider sits on a child of the player's object; a "Player" collider without a
// parent is not the player and is ignored.
GameObject* FriendsCharacterController::PlayerRootOf(GameObject* other) {
  if (!other || !other->CompareTag("Player")) return nullptr;
  Transform* parent = other->transform()->Parent();
  return parent ? parent->gameObject() : nullptr;
}

void FriendsCharacterController::OnContactBegin(BoxCollider* other) {
  GameObject* go = other ? other->gameObject() : nullptr;
  if (!go) return;
  if (isDebug && !go->CompareTag("Untagged"))
    Log::Info(yMagenta("Friend '" + name() + "' Enter : " + go->tag));
  if ((go->Layer() == backgroundLayer && !go->CompareTag("Friend")) || go->Layer() == climbLayer)
    TouchGround(other);
  if (GameObject* player = PlayerRootOf(go)) {
    MeetPlayer(player);
    return;
  }
  Transform* key = thisChSet ? thisChSet->key.Get() : nullptr;
  if (go->CompareTag("Friend") && key && go->name == key->gameObject()->name) {
    Log::Info(yYellow(" ----> open KEY !"));
    UnLockKey();
  }
}

void FriendsCharacterController::MeetPlayer(GameObject* player) {
  CharacterSettings* playerSet = MCtrl::playerChSet.Get();
  if (!playerSet) {
    Log::Warning("! No CharacterSettings !!!");
    return;
  }
  CharacterSettings* own = thisChSet.Get();
  if (!own) return;  // reported at the first frame
  const int id = gameObject()->GetInstanceID();

  directionX_OnEnter = velocity.x > 0 ? -1 : 1;
  directionY_OnEnter = velocity.y > 0 ? -1 : 1;

  if (own->isLocked) {
    if (look.animator) {
      // Turns to a player who catches up from behind.
      const PlayerBody* body = player->GetComponent<PlayerBody>();
      const float p = body ? body->BodyVelocity().x : 0, f = velocity.x;
      if (p > 0 && f > 0 && p > f)
        look.SetScale({1, 1, 1});
      else if (p < 0 && f < 0 && p < f)
        look.SetScale({-1, 1, 1});
    }
    velocity = {0, 0, 0};
    gameObject()->SetLayer(backgroundLayer);
  } else {
    gameObject()->SetLayer(ignoreLayer);
  }

  Transform* carried = playerSet->key.Get();
  const bool debug = MotionLinks::IsCameraDebugMode();
  Transform* ownKey = own->key.Get();
  if ((ownKey && carried && ownKey == carried) || (!carried && debug && !own->isKey)) {
    if (!own->isPickImmediatly && !own->Text.empty()) {
      playerSet->enterInstanceId = id;
      Log::Info(yYellow(" playerChSet.enterInstanceId & Throw" + std::to_string(id)));
    }
    // Thrown from the player's position, next to this friend: touching it unlocks it.
    Transform* toThrow = carried ? carried : ownKey;
    if (auto* keyCtrl = toThrow ? toThrow->gameObject()->GetComponent<FriendsCharacterController>() : nullptr)
      keyCtrl->Throw(3);
  }

  if (own->isPickImmediatly) {
    PickUpToScore();
    return;
  }
  if (own->newMusicClip) MCtrl::PlayMusic(own->newMusicClip.Get(), own->musicVolume);
  if (own->Text.empty()) return;
  if (!wasThrow) {
    playerSet->enterInstanceId = id;
    Log::Info(yYellow("playerChSet.enterInstanceId " + std::to_string(id)));
  }
  BubbleText* bubble = MCtrl::bubbleText.Get();
  if (own->isKey) {
    MCtrl::PlayOneShot(RoleClip(&AudioControl::clip_Select), own->helloAudioClip.Get());
    if (wasThrow) return;
    if (bubble) {
      Ref<FriendsCharacterController> self(this);
      bubble->ShowBubble(
          own, false, own->Text,
          [self] {
            if (FriendsCharacterController* f = self.Get()) f->PickUpToInventory();
          },
          -1);
    }
    // The rewards of a key are paid once, at its first greeting.
    if (own->healthScore > 0) {
      HealthHandler::AddPoints(own->healthScore);
      own->healthScore = 0;
    }
    if (own->point > 0) {
      ScoreHandler::AddPoints(own->point);
      own->point = 0;
    }
  } else if (own->isWasLocked) {
    if (bubble) bubble->ShowBubble(own, false, own->thanksText, nullptr, -1);
    Log::Info(yGreen("OnTriggerEnter isWasLocked -  ShowBubble"));
    MCtrl::PlayOneShot(own->thanksAudioClip.Get(), nullptr);
  } else {
    if (bubble) bubble->ShowBubble(own, true, own->Text, nullptr, -1);
    Log::Info(yGreen("OnTriggerEnter !isWasLocked -  ShowBubble"));
    MCtrl::PlayOneShot(own->helloAudioClip.Get(), own->helloAudioClip.Get());
  }
}

void FriendsCharacterController::OnContactStay(BoxCollider* other) {
  GameObject* go = other ? other->gameObject() : nullptr;
  if (MCtrl::IsGamePause() || !go) return;
  CharacterSettings* own = thisChSet.Get();
  CharacterSettings* playerSet = MCtrl::playerChSet.Get();
  if (PlayerRootOf(go) && own && playerSet) {
    // Real time: a slowed or sped-up game hurts at the same pace.
    const float now = Time::RealtimeSinceStartup();
    if (own->healthScore < 0 && now - startReduceHealth > 2) {
      HealthHandler::AddPoints(own->healthScore);
      startReduceHealth = now;
    }
    BubbleText* bubble = MCtrl::bubbleText.Get();
    if (bubble && bubble->IsShown()) bubble->UpdatePosition();
    // A friend the player still touches takes over after another friend's contact ended.
    if (playerSet->enterInstanceId == -1 && !own->Text.empty() && !wasThrow) {
      playerSet->enterInstanceId = gameObject()->GetInstanceID();
      if (isDebug) Log::Info(yRed("Friend '" + name() + "' Stay : " + go->tag));
    }
  }
  // Here friends on the background layer count too.
  if (go->Layer() == backgroundLayer || go->Layer() == climbLayer) TouchGround(other);
}

// A climbable zone holds a friend up wherever it touches; solid ground only under the friend's middle,
// and a thrown friend that sank into its top is lifted to rest on it.
void FriendsCharacterController::TouchGround(BoxCollider* ground) {
  const BoxCollider* box = GetComponent<BoxCollider>();
  if (box && ground->gameObject()->Layer() != climbLayer) {
    const Aabb own = box->Bounds(), under = ground->Bounds();
    if (!GroundHoldsUp(under, own)) return;
    if (wasThrow && !_pause && velocity.y <= 0 && !MCtrl::IsGamePause())
      if (const float lift = LiftOntoGround(under, own); lift > 0) _tr->Translate({0, lift, 0}, Space::World);
  }
  grounded = true;
  heldUp_ = true;
}

// Nothing held the friend up in the last step's contacts (its middle went past an edge): it falls.
void FriendsCharacterController::OnPhysicsStep() {
  if (MCtrl::IsGamePause()) return;
  if (grounded && !heldUp_ && !_pause) grounded = false;
  heldUp_ = false;
}

void FriendsCharacterController::OnContactEnd(BoxCollider* other) {
  GameObject* go = other ? other->gameObject() : nullptr;
  if (!go) return;
  if (isDebug && !go->CompareTag("Untagged")) Log::Info(yGreen("Friend '" + name() + "' Exit : " + go->tag));
  CharacterSettings* own = thisChSet.Get();
  CharacterSettings* playerSet = MCtrl::playerChSet.Get();
  if (PlayerRootOf(go) && own && playerSet && playerSet->enterInstanceId == gameObject()->GetInstanceID() &&
      !(own->isKey && wasThrow)) {
    if (BubbleText* bubble = MCtrl::bubbleText.Get()) bubble->HideBubble();
    Log::Info(yCyan("OnTriggerExit() if tag == Player -  HideBubble"));
    playerSet->enterInstanceId = -1;
    // A friend stopped by the player walks off the way it came from.
    float& along = movement.isVertical ? velocity.y : velocity.x;
    if (along == 0 && movement.walkSpeed > 0)
      along = movement.walkSpeed *
              static_cast<float>(movement.isVertical ? directionY_OnEnter : directionX_OnEnter);
    return;
  }
  if (go->CompareTag("Friend")) return;
  if (go->Layer() == backgroundLayer || go->Layer() == climbLayer) grounded = false;
}

}  // namespace vel
