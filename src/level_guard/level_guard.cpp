#include "level_guard/level_guard.h"

#include "body/character_settings.h"
#include "core/m_ctrl.h"
#include "friends/health_handler.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tiled/tile_map.h"

namespace vel {
namespace {

// How far below the lowest edge the player's feet may be before she is lost: a little, so that a
// jump at the level's edge is not a loss.
constexpr float kBelowEdge = 1.0f;
constexpr int kGroundLayer = 0;  // the physics layer the player stands on

bool Truthy(const TmxProperty* p) { return p && (p->value == "true" || p->value == "1"); }

// A solid tile layer on the ground's physics layer with at least one tile in it.
bool HasGround(const TileMap& map) {
  for (const TmxTileLayer& layer : map.Data().tileLayers) {
    const TmxProperty* physics = nullptr;
    const TmxProperty* trigger = nullptr;
    for (const TmxProperty& p : layer.properties) {
      if (p.name == "physicsLayer") physics = &p;
      if (p.name == "trigger") trigger = &p;
    }
    if (!physics || physics->value != std::to_string(kGroundLayer) || Truthy(trigger)) continue;
    for (uint32_t gid : layer.gids)
      if (gid != 0) return true;
  }
  return false;
}

bool NothingToPlay(const std::string& why) {
  Log::Warning("Level: " + why + "; nothing can be played");
  Application::Quit(1);
  return false;
}

}  // namespace

bool LevelGuard::OnLevelPlaced(World&, GameObject* level, const std::string& from) {
  if (!level) return NothingToPlay("no level was built from " + from);
  TileMap* map = level->GetComponent<TileMap>();
  if (!map) return NothingToPlay("\"" + level->name + "\", the level object, has no TileMap");
  const std::string name = map->map.empty() ? from : map->map;
  if (!HasGround(*map)) return NothingToPlay(name + " has no ground (no solid tiles on physics layer 0)");
  if (!MCtrl::playerChSet)
    return NothingToPlay("the game has no player (the camera's target has no CharacterSettings)");
  FallGuard* guard = level->GetComponent<FallGuard>();
  if (!guard) guard = level->AddComponent<FallGuard>();
  guard->bottom = map->WorldRect().y;
  return true;
}

void FallGuard::OnFrame() {
  if (fallen_ || HealthHandler::points < 0) return;  // lost already: on the way back
  CharacterSettings* player = MCtrl::playerChSet.Get();
  if (!player || player->transform()->Position().y >= bottom - kBelowEdge) return;
  fallen_ = true;
  Log::Info("Level: the player fell below the level; game over");
  HealthHandler::AddPoints(-(HealthHandler::points + 1));
}

}  // namespace vel
