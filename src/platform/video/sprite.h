#pragma once
// The sprite toolkit's drawing components: a sprite from a collection by name, a sliced (nine-patch)
// sprite, and a clipped sprite. Characters face left unflipped; a negative x in `scale` flips.
#include <string>
#include <vector>

#include "platform/core/field_table.h"
#include "platform/video/renderable.h"
#include "platform/video/sprite_collection.h"

namespace vel {

// The nine anchors, in the order lower left … upper right.
enum class SpriteAnchor {
  LowerLeft,
  LowerCenter,
  LowerRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  UpperLeft,
  UpperCenter,
  UpperRight,
};

template <>
struct EnumNames<SpriteAnchor> {
  static constexpr const char* kNames[] = {"LowerLeft",    "LowerCenter", "LowerRight", "MiddleLeft",
                                           "MiddleCenter", "MiddleRight", "UpperLeft",  "UpperCenter",
                                           "UpperRight",   nullptr};
};

// One quad in the object's space before its transform.
struct LocalQuad {
  Vector2 min, max;      // corners in world units
  Vector2 uvMin, uvMax;  // uv of the lower-left and upper-right corners (v = 0 at the image top)
};

class Sprite : public Renderer {
 public:
  std::string collection;  // collection name ("Characters") or path of its JSON
  std::string spriteName;
  Vector3 scale{1.0f};  // on top of the transform; negative x flips

  static void Fields(FieldTable<Sprite>& t);

  // Switches to another sprite of the current (or another) collection; false (with one warning) when
  // there is no such sprite, which then draws as the magenta square.
  bool SetSprite(const std::string& name);
  bool SetSprite(const std::string& collectionName, const std::string& name);
  // By index into the collection's sprites (the animator uses it).
  void SetSpriteIndex(int index);
  int SpriteIndex() const { return spriteIndex_; }
  const SpriteCollection* Collection() const { return collection_; }
  const SpriteDef* Def() const;

  Vector3 GetScale() const { return scale; }
  void SetScale(Vector3 s);

  // The sprite's own rectangle in world units around the object's origin (scale not applied).
  virtual Rect LocalBounds() const;
  // Quads in the object's space, `scale` not yet applied.
  virtual void BuildQuads(std::vector<LocalQuad>& out) const;

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void OnCreate() override;

 protected:
  // Resolves the collection and sprite from the fields (once, or after they changed).
  void Resolve() const;
  // The placeholder: a one-unit magenta square around the origin.
  bool Missing() const;
  Texture* DrawTexture() const;
  Vector2 UvOf(int px, int py) const;  // pixel of the atlas -> uv

  mutable const SpriteCollection* collection_ = nullptr;
  mutable int spriteIndex_ = -1;
  mutable std::string resolvedCollection_, resolvedSprite_;
  mutable bool resolved_ = false;
  mutable bool warnedMissing_ = false;
  std::vector<LocalQuad> scratch_;
};

// A nine-patch: corners keep their pixel size, edges and centre stretch to `dimensions`.
class SlicedSprite : public Sprite {
 public:
  Vector2 dimensions{16, 16};  // pixels of the atlas (pixelsPerUnit of them make a unit)
  // Borders as fractions of the sprite's width (left, right) and height (bottom, top); a negative
  // value takes the atlas's border for that side.
  float borderLeft = -1, borderRight = -1, borderTop = -1, borderBottom = -1;
  SpriteAnchor anchor = SpriteAnchor::MiddleCenter;

  static void Fields(FieldTable<SlicedSprite>& t);

  void SetBorders(float left, float bottom, float right, float top);
  // Call after changing the fields from code.
  void Rebuild() { BoundsChanged(); }

  Rect LocalBounds() const override;
  void BuildQuads(std::vector<LocalQuad>& out) const override;

  // The borders in effect, as fractions (atlas borders where the fields are negative).
  float EffectiveBorder(int side) const;  // 0 left, 1 bottom, 2 right, 3 top
};

// Shows part of its sprite: the normalised rectangle `clipRect` (from the sprite's bottom-left).
class ClippedSprite : public Sprite {
 public:
  Rect clipRect{0, 0, 1, 1};

  static void Fields(FieldTable<ClippedSprite>& t);
  void SetClipRect(Rect r);

  Rect LocalBounds() const override;
  void BuildQuads(std::vector<LocalQuad>& out) const override;
};

// Offset of an anchor's point from the lower-left corner of a box of size `size`.
Vector2 AnchorOffset(SpriteAnchor anchor, Vector2 size);

}  // namespace vel
