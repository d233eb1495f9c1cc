/*
 * Builds a JSON snapshot of the player and the friends from the live world. It looks the
 * characters up anew at each call and reads them through their accessors, keeping nothing between
 * calls. The player comes first, then one entry for each friend found.
 */
#include "motion/motion_dump.h"

#include "friends/friends_character_controller.h"
#include "motion/raycast_character_controller.h"
#include "platform/core/scene_loader.h"
#include "platform/core/world.h"

namespace vel {
namespace {

JsonValue Vec(Vector3 v) { return JsonValue::Array({v.x, v.y, v.z}); }

}  // namespace

JsonValue MotionDump(World& world) {
  JsonValue out;
  // Written before the search, so the key is there as null when the world has no player
  // controller.
  out["player"] = nullptr;
  if (auto* p = world.FindObjectOfType<RaycastCharacterController>()) {
    Vector2 v = p->Velocity();
    out["player"] = {{"path", ObjectPath(p->gameObject())},
                     {"position", Vec(p->transform()->Position())},
                     {"velocity", JsonValue::Array({v.x, v.y})},
                     {"State", CharacterStateName(p->State())},
                     {"clip", p->Look().clip}};
  }
  // An explicit empty array, so a world without friends gives [] and not a missing key.
  out["friends"] = JsonValue::Array();
  for (auto* f : world.FindObjectsOfType<FriendsCharacterController>(true))
    out["friends"].push_back({{"path", ObjectPath(f->gameObject())},
                              {"position", Vec(f->transform()->Position())},
                              {"velocity", Vec(f->Velocity())},
                              {"Pause", f->Pause()},
                              {"isLocked", f->IsLocked()},
                              {"isKey", f->IsKey()},
                              {"wasThrow", f->WasThrow()},
                              {"grounded", f->Grounded()},
                              {"layer", f->gameObject()->Layer()},
                              {"instanceId", f->gameObject()->GetInstanceID()}});
  return out;
}

}  // namespace vel
