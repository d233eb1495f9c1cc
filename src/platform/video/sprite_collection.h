#pragma once
// Sprite collections: a texture atlas (PNG) and its JSON description, read from
// "Prefabs/SpriteCollections/<Name>.json":
//   {"name", "image", "pixelsPerUnit": 16,
//    "sprites": [{"name", "x", "y", "w", "h", "pivot": [px, py], "border": [l, b, r, t]}],
//    "clips": [{"name", "frames": [sprite names], "fps", "wrap": "loop" | "once" | "pingpong"}]}
// x, y, w, h in pixels from the image's top-left; pivot normalised from the sprite's bottom-left;
// border in pixels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace vel {

class Texture;

struct SpriteDef {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  Vector2 pivot{0.5f, 0.5f};
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

enum class ClipWrap { Loop, Once, PingPong };

struct ClipDef {
  std::string name;
  std::vector<int> frames;  // sprite indices
  float fps = 10;
  ClipWrap wrap = ClipWrap::Loop;
};

struct SpriteCollection {
  std::string name;
  std::string imagePath;  // resource path of the PNG
  float pixelsPerUnit = 16;
  std::vector<SpriteDef> sprites;
  std::vector<ClipDef> clips;
  Texture* texture = nullptr;  // set by SpriteCollections::Get; the placeholder when the PNG is missing

  int FindSprite(std::string_view spriteName) const;  // -1 when absent
  const ClipDef* FindClip(std::string_view clipName) const;
  // The sprite's size in world units.
  Vector2 SpriteSize(int index) const;
};

// Parses an atlas description; `file` names it in warnings. Bad entries are reported and skipped;
// false (with a warning) when the text is not an atlas at all. Never throws.
bool ParseSpriteCollection(std::string_view json, const std::string& file, SpriteCollection& out);

namespace SpriteCollections {
// By collection name ("Characters") or by path of its JSON; cached. A collection that cannot be read
// warns once and answers an empty collection drawn with the placeholder.
const SpriteCollection* Get(const std::string& nameOrPath);
void Clear();
}  // namespace SpriteCollections

}  // namespace vel
