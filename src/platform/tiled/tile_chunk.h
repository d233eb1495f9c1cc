#pragma once
// One block of a tile map's tiles, all layers, kept as ready world-space quads; the drawing pass
// sees it only when the camera does.
#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/video/renderable.h"

namespace vel {

class Texture;
class TileMap;

class TileChunk : public Renderable {
 public:
  struct Quad {
    Texture* texture;
    Vector2 corners[4];
    Vector2 uv[4];
  };
  // A quad whose tile cycles: its place in `quads`, its tileset and animation, its flip bits.
  struct Animated {
    size_t quad;
    int tileset;
    int animation;
    uint32_t flips;
  };

  explicit TileChunk(TileMap* map) : map_(map) {}
  std::vector<Quad> quads;
  std::vector<Animated> animated;
  Rect bounds;
  Color32 color{255, 255, 255, 255};

  Rect WorldBounds() override { return bounds; }
  float SortDepth() override;
  void Draw(DrawList& list) override;
  int RenderLayer() const override;

 private:
  TileMap* map_;
};

}  // namespace vel
