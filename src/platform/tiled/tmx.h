#pragma once
// Tiled maps as Tiled 1.8 writes them: a TMX map with TSX (or embedded) tilesets, orthogonal, tile
// layers in CSV or base64 (plain, zlib or gzip), object layers, custom properties. A tileset is one
// image cut into tiles or a collection of images, one picture a tile.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct TmxProperty {
  std::string name;
  std::string type = "string";  // string, int, float, bool, color, file, object
  std::string value;
};

// A tile that cycles through other tiles of its tileset (water, say).
struct TmxTileAnimation {
  int tileId = 0;
  std::vector<std::pair<int, int>> frames;  // tile id, duration in milliseconds
  int totalMs = 0;
};

// What a tileset says of one tile beyond its place in the image.
struct TmxTile {
  int id = 0;
  std::string type;  // "type" (Tiled 1.8) or "class"; a tile object without a type of its own takes it
  std::vector<TmxProperty> properties;  // defaults of the tile objects that show this tile
  std::string imagePath;                // a collection's tile: its own picture (resource path)
  int imageWidth = 0, imageHeight = 0;
};

// Where a tile object's (x, y) lies on its picture (the tileset's "objectalignment").
enum class TmxAlignment {
  Unspecified,
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

struct TmxTileset {
  int firstGid = 1;
  std::string name;
  int tileWidth = 0, tileHeight = 0;
  int tileCount = 0, columns = 0;
  int spacing = 0, margin = 0;
  std::string imagePath;  // resource path, resolved against the TSX's folder; empty for a collection
  int imageWidth = 0, imageHeight = 0;
  TmxAlignment objectAlignment = TmxAlignment::Unspecified;
  std::vector<TmxTileAnimation> animations;
  std::vector<TmxTile> tiles;  // by id, ascending

  bool IsCollection() const { return imagePath.empty(); }
  const TmxTile* Tile(int id) const;
  // A tile id a layer or an object may show: inside the image, or a picture of the collection.
  bool HasTile(int id) const;
};

struct TmxTileLayer {
  std::string name;
  int width = 0, height = 0;
  bool visible = true;
  float opacity = 1;
  std::vector<uint32_t> gids;  // width × height, rows from the top, flip bits kept
  std::vector<TmxProperty> properties;
};

struct TmxObject {
  int id = 0;
  std::string name;
  std::string type;                           // "type" (Tiled 1.8) or "class"
  float x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the map's top
  float rotation = 0;                         // degrees, clockwise
  uint32_t gid = 0;                           // a tile object (flip bits kept): see ObjectAnchor
  std::vector<TmxProperty> properties;
};

struct TmxObjectLayer {
  std::string name;
  bool visible = true;
  std::vector<TmxObject> objects;
};

struct TmxMap {
  int width = 0, height = 0;          // tiles
  int tileWidth = 0, tileHeight = 0;  // pixels
  std::vector<TmxProperty> properties;
  std::vector<TmxTileset> tilesets;
  std::vector<TmxTileLayer> tileLayers;
  std::vector<TmxObjectLayer> objectLayers;

  // The tileset a gid (flip bits allowed) belongs to, or -1.
  int TilesetOf(uint32_t gid) const;
  // The tile a tile object shows, or null (no gid, or a gid no tileset holds).
  const TmxTile* TileOf(uint32_t gid) const;
};

constexpr uint32_t kTmxFlipH = 0x80000000u, kTmxFlipV = 0x40000000u, kTmxFlipD = 0x20000000u;
constexpr uint32_t kTmxGidMask = 0x0fffffffu;

// The point of an object the game puts the built object on, in map pixels (y down): a point's
// position, a rectangle's centre; a tile object's point at its tileset's alignment, which is (x, y)
// itself, and for an unspecified alignment (Tiled then puts (x, y) at the bottom left) the picture's
// bottom centre, where most sprites have their pivot.
struct TmxPoint {
  float x = 0, y = 0;
};
TmxPoint ObjectAnchor(const TmxMap& map, const TmxObject& object);

// A tile object's type and properties over those of its tile (Tiled's rule: the object's own win).
std::string EffectiveType(const TmxMap& map, const TmxObject& object);
std::vector<TmxProperty> EffectiveProperties(const TmxMap& map, const TmxObject& object);

// Reads text of another file by resource path (the TSX files); false when it cannot.
using TmxFileReader = std::function<bool(const std::string& path, std::string& out)>;

// Parses a TMX text; `file` is its resource path (names it in warnings and anchors relative paths).
// Damaged parts are reported (one warning each, naming the file) and left out; false when the text
// is not a usable map at all. Never throws.
bool ParseTmx(std::string_view text, const std::string& file, const TmxFileReader& read, TmxMap& out);

// "a/b/../c.png" relative to the folder of `base`.
std::string JoinResourcePath(const std::string& base, const std::string& relative);
const TmxProperty* FindProperty(const std::vector<TmxProperty>& props, std::string_view name);

}  // namespace vel
