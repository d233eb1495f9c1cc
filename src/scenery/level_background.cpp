/*
 * Swaps the sprites of the camera's background for the same-named ones of another collection, on
 * the component's first frame. OnFirstFrame finds the background under the camera and hands it to
 * Apply, which gathers the matching sprites, checks their names against the new collection and
 * only then switches them. A failed lookup logs a warning and leaves the sprites as they were.
 */
#include "scenery/level_background.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_collection.h"

namespace vel {
namespace {

constexpr const char* kSceneBackground = "Background";  // the collection the game scene draws
constexpr const char* kBackgroundPath = "GameMenu/BackGrd";
constexpr const char* kCollectionFolder = "Prefabs/SpriteCollections/";

}  // namespace

void LevelBackground::Fields(FieldTable<LevelBackground>& t) {
  t.Add("collection", &LevelBackground::collection);
}

// `background` must not be null; OnFirstFrame checks that before calling. A result of 0 means a
// missing file, a missing sprite name, or no sprite under `background` that draws from
// kSceneBackground.
int LevelBackground::Apply(Transform* background, const std::string& collection) {
  const std::string file = std::string(kCollectionFolder) + collection + ".json";
  if (!Resources::Exists(file)) {
    Log::Warning(file + ": the level's background collection is missing; the scene's background stays");
    return 0;
  }
  std::vector<Sprite*> pieces;
  for (Sprite* sprite : background->gameObject()->GetComponentsInChildren<Sprite>(true))
    if (sprite->collection == kSceneBackground) pieces.push_back(sprite);
  // Every piece must be there before any switches: half a background would show the sky through it.
  const SpriteCollection* look = SpriteCollections::Get(collection);
  for (const Sprite* piece : pieces)
    if (look->FindSprite(piece->spriteName) < 0) {
      Log::Warning(file + ": the level's background has no " + piece->spriteName +
                   "; the scene's background stays");
      return 0;
    }
  // Each piece keeps its sprite name, which the loop above has already found in the new
  // collection.
  for (Sprite* piece : pieces) piece->SetSprite(collection, piece->spriteName);
  return static_cast<int>(pieces.size());
}

void LevelBackground::OnFirstFrame() {
  if (collection.empty()) return;
  Camera* camera = MCtrl::f_camera.Get();
  Transform* background = camera ? camera->transform()->Find(kBackgroundPath) : nullptr;
  if (!background) {
    Log::Warning("LevelBackground \"" + collection + "\": no camera background (" + kBackgroundPath +
                 ") to draw it on");
    return;
  }
  Apply(background, collection);
}

void RegisterSceneryComponents() { ComponentRegistry::Instance().Add<LevelBackground>(); }

}  // namespace vel
