/*
 * Finds or builds the level on the first frame, then hands its tile map to the follow camera after
 * a pause. An object named "TileMap" in the scene wins, and then no bundle is loaded, audio and
 * friends included. Otherwise the journey's bundle list, adjusted by this component's own fields,
 * is instantiated in order. Both ways end in Init, where the level guard can stop the hand-over
 * before the camera gets the map.
 */
#include "camera/load_asset_bundle_localy.h"

#include "camera/follow_camera.h"
#include "core/audio_control.h"
#include "journey/journey.h"
#include "level_guard/level_guard.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tiled/tile_map.h"

namespace vel {
namespace {

constexpr float kHandOverSeconds = 0.3f;

}  // namespace

void LoadAssetBundleLocaly::Fields(FieldTable<LoadAssetBundleLocaly>& t) {
  t.Add("nameInBundle", &LoadAssetBundleLocaly::nameInBundle);
  t.Add("audioControllerBundle", &LoadAssetBundleLocaly::audioControllerBundle);
  t.Add("friendsBundle", &LoadAssetBundleLocaly::friendsBundle);
}

std::string LoadAssetBundleLocaly::BundlePath(const std::string& name) {
  return Application::StreamingAssetsPath() + "/AndroidAssetBundles/" + name;
}

void LoadAssetBundleLocaly::OnFirstFrame() {
  tileMapGo = world() ? world()->Find("TileMap") : nullptr;
  if (!tileMapGo && world()) {
    // The journey says which level: its bundles in their order (tile map, audio controller, friends).
    std::vector<std::string> bundles = Journey::Of(world())->StartLevel();
    // A short list is replaced whole rather than filled up, as entries 0 and 1 are indexed below.
    if (bundles.size() < 3) bundles = LevelList::DefaultBundles();
    // A scene that names bundles of its own (a level played by itself) has them.
    const std::vector<std::string> defaults = LevelList::DefaultBundles();
    // Only a value that differs from the default counts as an override, so naming the default
    // bundle here keeps the journey's choice.
    if (nameInBundle != defaults[0]) bundles[0] = nameInBundle;
    if (audioControllerBundle != defaults[1]) bundles[1] = audioControllerBundle;
    if (friendsBundle != defaults[2]) {
      // Drops every entry from index 2 on, so one override replaces all the journey's friends
      // bundles: five entries become three.
      bundles.resize(2);
      bundles.push_back(friendsBundle);
    }
    const std::string path = BundlePath(bundles[0]);
    Log::Info("path = " + path);
    tileMapGo = InstantiateFrom(path, false, true);
    GameObject* audio = InstantiateFrom(BundlePath(bundles[1]), false, false);
    go = audio;
    // The camera asked for music before this audio controller existed: it plays what was asked for.
    if (AudioControl* control = audio ? audio->GetComponent<AudioControl>() : nullptr) {
      if (MCtrl::IsGamePause())
        control->PlayMenuMusic();
      else
        control->PlayLastMusic();
    }
    for (size_t i = 2; i < bundles.size(); ++i)
      if (GameObject* last = InstantiateFrom(BundlePath(bundles[i]), true, false)) go = last;
    isFromAssetBandle = true;
  }
  StartSequence(Init());
}

GameObject* LoadAssetBundleLocaly::InstantiateFrom(const std::string& path, bool everyAsset, bool atOrigin) {
  AssetBundle* bundle = AssetBundle::LoadFromFile(path);
  if (!bundle) return nullptr;  // the bundle has said why
  GameObject* last = nullptr;
  for (const std::string& name : bundle->GetAllAssetNames()) {
    GameObject* made = world()->Instantiate(bundle->AssetPath(name));
    if (made && atOrigin) {
      made->transform()->SetPosition({0, 0, 0});
      made->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    }
    if (made) last = made;
    // Stops after the first name even when nothing was made from it, so the result can be null for
    // a loaded bundle.
    if (!everyAsset) break;
  }
  return last;
}

Sequence LoadAssetBundleLocaly::Init() {
  co_await WaitSeconds(kHandOverSeconds);
  // Looked up after the wait, so a camera registered during it is still found.
  GameObject* level = tileMapGo.Get();
  FollowCamera* camera = MCtrl::followCamera.Get();
  const std::string from = isFromAssetBandle ? BundlePath(nameInBundle) : "the scene";
  // Runs before the null check, so the guard is told of a missing level too.
  if (world() && !LevelGuard::OnLevelPlaced(*world(), level, from)) co_return;
  if (!level || !camera) co_return;
  if (TileMap* map = level->GetComponent<TileMap>())
    camera->SetTileMapRect(map);
  else
    Log::Warning("\"" + level->name + "\": the level object has no TileMap; the camera gets no level bounds");
}

}  // namespace vel
