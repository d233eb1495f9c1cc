// The player's trigger contacts only set flags and shared references; the motion steps, the joystick
// keys and the friends' own rules act on them.
#include "body/character_settings.h"
#include "core/journey_signals.h"
#include "menu/main_menu.h"
#include "motion/raycast_character_controller.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"

namespace vel {

void RaycastCharacterController::SetVolumeFlags(const GameObject* other) {
  if (other->Layer() == climableLayer)
    isClimbingLayer = true;
  else if (other->Layer() == passWaterLayer)
    isWaterLayer = true;
}

void RaycastCharacterController::OnContactBegin(BoxCollider* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  SetVolumeFlags(go);
  if (!go->CompareTag("Friend")) return;
  auto* settings = go->GetComponent<CharacterSettings>();
  if (settings && settings->isLocked) {
    enteredFriend = go;
    velocity.x = 0;  // the player stops dead at a locked friend, in the air too
    velocity.y = 0;
    return;
  }
  if (settings && settings->isKey) {
    MCtrl::EnteredKey = go;
    if (go->name == "vifliem_star") accelWizard = 3;
  } else if (go->name == "spr_Exit") {
    JourneySignals::ExitTouched();
    if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->Show(true);
  }
}

// Re-establishes a volume flag that a head bump cleared.
void RaycastCharacterController::OnContactStay(BoxCollider* other) {
  if (other) SetVolumeFlags(other->gameObject());
}

void RaycastCharacterController::OnContactEnd(BoxCollider* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  if (go->Layer() == climableLayer) {
    isClimbingLayer = false;
  } else if (go->Layer() == passWaterLayer) {
    Log::Info("Out of the water: " + go->name);
    isWaterLayer = false;
  }
  if (go->CompareTag("Friend")) {
    enteredFriend = nullptr;
    MCtrl::EnteredKey = nullptr;
  }
}

}  // namespace vel
