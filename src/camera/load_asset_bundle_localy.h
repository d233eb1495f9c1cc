#pragma once
// Makes sure the level's tile map exists and hands it to the follow camera. A scene may hold the level
// itself (an object named "TileMap"); otherwise the level is built from three local asset bundles in
// the streaming-assets folder: the tile map, the audio controller and the friends. 0.3 s later the
// camera gets the tile map and sets the level's bounds from it.
#include <string>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"
#include "platform/core/sequence.h"

namespace vel {

class LoadAssetBundleLocaly : public MCtrl {
 public:
  // The level's bundles, relative to "AndroidAssetBundles/": the tile map, the audio controller, the friends.
  std::string nameInBundle = "tilemaps/tile_map";
  std::string audioControllerBundle = "others/audiocontroller";
  std::string friendsBundle = "others/friends";

  // Run-time: the level's tile-map object, the last object made from a bundle, and whether the level
  // came from bundles.
  Ref<GameObject> tileMapGo;
  Ref<GameObject> go;
  bool isFromAssetBandle = false;

  static void Fields(FieldTable<LoadAssetBundleLocaly>& t);
  // The resource path of a bundle: the streaming-assets folder joined with "AndroidAssetBundles/" + name.
  static std::string BundlePath(const std::string& name);

  void OnFirstFrame() override;

 private:
  Sequence Init();
  // Instantiates the first asset, or every asset in the bundle's order; returns the last one made.
  GameObject* InstantiateFrom(const std::string& path, bool everyAsset, bool atOrigin);
};

}  // namespace vel
