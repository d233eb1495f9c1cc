#pragma once
// The journey's levels in the order they are played, from the resource "Levels/journey.json":
//   {"levels": [{"name": "winter", "bundles": ["tilemaps/tile_map", "others/audiocontroller",
//                                              "others/friends"]}]}
// Each bundle is a path under "AndroidAssetBundles/" in the streaming-assets folder, loaded in the
// order given: the tile map, the audio controller, the friends. A level whose bundles are not all
// there is left out with one warning; a list that cannot be read gives one warning and the one level
// the game always ships, with its three bundles.
#include <string>
#include <vector>

namespace vel {

struct LevelEntry {
  std::string name;
  std::vector<std::string> bundles;
};

namespace LevelList {

inline constexpr const char* kPath = "Levels/journey.json";

// The bundles of the level the game ships, as the loader has always loaded them.
std::vector<std::string> DefaultBundles();
// The resource path of a bundle.
std::string BundlePath(const std::string& bundle);
std::vector<LevelEntry> Load(const std::string& path = kPath);
// The same from the list's text (`where` names it in warnings); `bundleExists` tells whether a
// bundle is there.
std::vector<LevelEntry> Parse(const std::string& text, const std::string& where,
                              bool (*bundleExists)(const std::string&));

}  // namespace LevelList
}  // namespace vel
