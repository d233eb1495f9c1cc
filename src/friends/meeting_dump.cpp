/*
 * Gathers a JSON snapshot of the friends' state from the shared MCtrl references, the inventory
 * slot and the health counters. A reference may be empty, so each is tested before use and gives
 * null or -1 instead, and the top-level keys are there in either case.
 */
#include "friends/meeting_dump.h"

#include "body/character_settings.h"
#include "friends/bubble_text.h"
#include "friends/friends_character_controller.h"
#include "friends/health_handler.h"
#include "friends/inventory.h"
#include "platform/core/scene_loader.h"
#include "platform/core/utf.h"
#include "platform/video/renderable.h"

namespace vel {
namespace {

// No object gives JSON null rather than an empty string.
nlohmann::json PathOf(const GameObject* go) { return go ? nlohmann::json(ObjectPath(go)) : nlohmann::json(); }

}  // namespace

nlohmann::json MeetingDump() {
  const CharacterSettings* player = MCtrl::playerChSet.Get();
  const Transform* carried = player ? player->key.Get() : nullptr;
  // The same friend is recorded here and in the player's key; writing both lets a mismatch show.
  const FriendsCharacterController* slot = Inventory::currentObjScrt.Get();
  nlohmann::json out = {
      {"carried", PathOf(carried ? carried->gameObject() : nullptr)},
      {"inventory", PathOf(slot ? slot->gameObject() : nullptr)},
      {"enterInstanceId", player ? player->enterInstanceId : -1},
      {"enteredKey", PathOf(MCtrl::EnteredKey.Get())},
  };
  const Transform* frame = MCtrl::inventoryTrf.Get();
  const Renderer* frameLook = frame ? frame->gameObject()->GetComponent<Renderer>() : nullptr;
  // Null means no frame or no renderer on it, as distinct from false for a hidden one.
  out["inventoryFrameShown"] = frameLook ? nlohmann::json(frameLook->Enabled()) : nlohmann::json();
  // Stays null without a bubble, so readers must test it before looking up "shown".
  nlohmann::json bubble;
  if (const BubbleText* b = MCtrl::bubbleText.Get()) {
    const Transform* pic = b->KeyPicture();
    const Vector3 at = b->transform()->Position();
    bubble = {{"shown", b->IsShown()},
              {"size", {b->Size().x, b->Size().y}},
              {"position", {at.x, at.y, at.z}},
              {"text", Utf16ToUtf8(b->ShownText())},
              {"picture", PathOf(pic ? pic->gameObject() : nullptr)},
              {"button", b->ButtonShown()},
              {"hidePending", b->HidePending()}};
    const Rect speaker = b->SpeakerBounds();
    bubble["speakerBounds"] = {speaker.x, speaker.y, speaker.width, speaker.height};
  }
  out["bubble"] = bubble;
  // Static calls, so these need neither player nor bubble.
  out["counters"] = {{"healthShown", Utf16ToUtf8(HealthHandler::ShownNumber())},
                     {"heartFill", HealthHandler::HeartFill()},
                     {"flyingHome", HealthHandler::FlyingHome()}};
  return out;
}

}  // namespace vel
