#include "scenery/level_background.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

constexpr const char* kSceneBackground = "Background";  // the collection the game scene draws
constexpr const char* kBackgroundPath = "GameMenu/BackGrd";

}  // namespace

void LevelBackground::Fields(FieldTable<LevelBackground>& t) {
  t.Add("collection", &LevelBackground::collection);
}

int LevelBackground::Apply(Transform* background, const std::string& collection) {
  int switched = 0;
  for (Sprite* sprite : background->gameObject()->GetComponentsInChildren<Sprite>(true)) {
    if (sprite->collection != kSceneBackground) continue;
    const std::string name = sprite->spriteName;
    if (!sprite->SetSprite(collection, name)) return switched;  // the sprite has said what is missing
    ++switched;
  }
  return switched;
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
