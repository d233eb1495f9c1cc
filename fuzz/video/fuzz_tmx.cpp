// Tiled maps from arbitrary bytes (the same bytes also stand for every tileset the map names):
// damaged parts are reported and left out, never a crash; what is kept is consistent, and every object
// (tile objects of image collections too) reads as the loader reads it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/tiled/tile_colliders.h"
#include "platform/tiled/tmx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (vel::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vel::TmxMap map;
  vel::ParseTmx(
      text, "Levels/fuzz.tmx",
      [&](const std::string&, std::string& out) {
        out = std::string(text);
        return true;
      },
      map);
  for (auto& layer : map.tileLayers) {
    if (layer.gids.size() != static_cast<size_t>(layer.width) * layer.height) __builtin_trap();
    if (layer.gids.size() > (1u << 16)) continue;  // merging is measured elsewhere
    std::vector<uint8_t> solid(layer.gids.size());
    for (size_t i = 0; i < solid.size(); ++i) solid[i] = (layer.gids[i] & vel::kTmxGidMask) != 0;
    vel::MergeTiles(solid, layer.width, layer.height);
  }
  // A collection's tiles are kept by id, once each; every object finds its type, properties and place.
  for (auto& ts : map.tilesets)
    for (size_t i = 1; i < ts.tiles.size(); ++i)
      if (ts.tiles[i - 1].id >= ts.tiles[i].id) __builtin_trap();
  for (auto& layer : map.objectLayers)
    for (auto& o : layer.objects) {
      if (const vel::TmxTile* tile = map.TileOf(o.gid);
          tile && !map.tilesets[map.TilesetOf(o.gid)].HasTile(tile->id))
        __builtin_trap();
      vel::EffectiveType(map, o);
      if (vel::EffectiveProperties(map, o).size() < o.properties.size()) __builtin_trap();
      vel::ObjectAnchor(map, o);
    }
  return 0;
}
