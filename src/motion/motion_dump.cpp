#include "motion/motion_dump.h"

#include "friends/friends_character_controller.h"
#include "motion/raycast_character_controller.h"
#include "platform/core/scene_loader.h"
#include "platform/core/world.h"

namespace vel {
namespace {

nlohmann::json Vec(Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

nlohmann::json MotionDump(World& world) {
  nlohmann::json out;
  out["player"] = nullptr;
  if (auto* p = world.FindObjectOfType<RaycastCharacterController>()) {
    Vector2 v = p->Velocity();
    out["player"] = {{"path", ObjectPath(p->gameObject())},
                     {"position", Vec(p->transform()->Position())},
                     {"velocity", nlohmann::json::array({v.x, v.y})},
                     {"State", CharacterStateName(p->State())},
                     {"clip", p->Look().clip}};
  }
  out["friends"] = nlohmann::json::array();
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
