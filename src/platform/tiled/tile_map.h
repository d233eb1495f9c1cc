#pragma once
// A level from a Tiled map: its tiles drawn in chunks, the tile layers with a "physicsLayer" property
// turned into static box colliders on that layer (neighbouring tiles merged), and its object layers
// built into scene objects (object type = template path, custom properties = component fields).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/tiled/tmx.h"

namespace vel {

class Texture;
class TileChunk;

class TileMap : public Component {
 public:
  std::string map;          // resource path of the TMX ("Levels/test_small.tmx")
  int partitionSizeX = 16;  // chunk size in tiles
  int partitionSizeY = 16;
  bool buildColliders = true;
  bool buildObjects = true;

  TileMap();
  ~TileMap() override;
  static void Fields(FieldTable<TileMap>& t);

  // Loads `map` now (OnCreate does it once); a map that cannot be read warns and leaves the map empty.
  bool Load();
  bool Load(const std::string& path);

  int Width() const { return data_.width; }  // tiles
  int Height() const { return data_.height; }
  Vector2 TileSize() const { return tileSize_; }  // world units
  // The map's lower-left corner in world units (the object's position), and its full rectangle.
  Vector3 Position() const;
  Rect WorldRect() const;
  const TmxMap& Data() const { return data_; }

  // Colliders built, by tile layer; solid tiles counted before merging.
  int ColliderCount() const { return colliderCount_; }
  int SolidTileCount() const { return solidTiles_; }
  int ChunkCount() const { return static_cast<int>(chunks_.size()); }
  // Objects the object layers built.
  // Objects the object layers built (as loaded; they may have been destroyed since).
  const std::vector<GameObject*>& BuiltObjects() const { return built_; }

  // The gid at a tile (column x, row y from the top) of a layer; 0 when empty or outside.
  uint32_t TileAt(int layer, int x, int y) const;

  // Internal: the picture a tile is drawn from (a collection's tiles each have their own).
  Texture* TileTexture(int tileset, int tileId);
  // Internal: the uv of a tile's corners (bottom-left, top-left, top-right, bottom-right) with Tiled's flips.
  void TileUv(int tileset, int tileId, uint32_t flips, Vector2 uv[4]) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformChanged() override;
  bool ListensToTransform() const override { return true; }

 private:
  void Clear();
  void BuildChunks();
  void BuildColliders();
  void BuildObjects();

  TmxMap data_;
  std::string loaded_;
  Vector2 tileSize_{1, 1};
  std::vector<Texture*> textures_;                        // by tileset; null for a collection
  std::map<std::pair<int, int>, Texture*> tileTextures_;  // a collection's pictures, by tileset and tile
  std::vector<std::unique_ptr<TileChunk>> chunks_;
  std::vector<Ref<GameObject>> madeObjects_;  // collider holders and object layers, removed on reload
  std::vector<GameObject*> built_;
  int colliderCount_ = 0;
  int solidTiles_ = 0;
  bool registered_ = false;
};

}  // namespace vel
