/*
 * Turns a named sprite of a collection into textured quads for the draw list. Sprite::Draw is the
 * shared path: the virtual BuildQuads fills scratch_ in the object's space, then Draw applies
 * `scale` and the transform; the sliced and clipped variants change only the rectangle and the
 * quads. Lookup is lazy: Resolve caches the collection pointer and sprite index, and Def, Missing
 * and DrawTexture go through it, so the cached members are current only after such a call. A
 * sprite that cannot be found is drawn in magenta.
 */
#include "platform/video/sprite.h"

#include <algorithm>
#include <set>

#include "platform/base/log.h"
#include "platform/video/draw_list.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

// Warns once per collection and sprite name for the run.
void WarnMissingSprite(const std::string& collection, const std::string& sprite) {
  static std::set<std::pair<std::string, std::string>> warned;
  if (warned.insert({collection, sprite}).second)
    Log::Warning("Sprite: collection \"" + collection + "\" has no sprite \"" + sprite +
                 "\"; drawn as a magenta square");
}

constexpr Rect kPlaceholder{-0.5f, -0.5f, 1, 1};

}  // namespace

Vector2 AnchorOffset(SpriteAnchor anchor, Vector2 size) {
  // The enum runs in rows of three from the bottom, so the remainder is the column and the
  // quotient the row. UpperCenter is 7: 7 % 3 = 1 and 7 / 3 = 2 give half the width and the full
  // height.
  int i = static_cast<int>(anchor);
  return {size.x * (i % 3) * 0.5f, size.y * (i / 3) * 0.5f};
}

// ---- Sprite

void Sprite::Fields(FieldTable<Sprite>& t) {
  t.Inherit<Renderer>();
  t.Add("collection", &Sprite::collection);
  t.Add("spriteName", &Sprite::spriteName);
  t.Add("scale", &Sprite::scale);
}

void Sprite::Resolve() const {
  // The names of the last lookup are compared with the public fields, so code may assign the
  // fields directly and the next access notices. A failed lookup is remembered too and not
  // repeated until a name changes.
  if (resolved_ && resolvedCollection_ == collection && resolvedSprite_ == spriteName) return;
  resolved_ = true;
  resolvedCollection_ = collection;
  resolvedSprite_ = spriteName;
  collection_ = collection.empty() ? nullptr : SpriteCollections::Get(collection);
  spriteIndex_ = collection_ ? collection_->FindSprite(spriteName) : -1;
  // A collection without sprites gives no warning here; SpriteCollections::Get already reports a
  // file it cannot read.
  if (spriteIndex_ < 0 && collection_ && !collection_->sprites.empty())
    WarnMissingSprite(collection, spriteName);
}

void Sprite::OnCreate() { Resolve(); }

bool Sprite::SetSprite(const std::string& name) {
  spriteName = name;
  Resolve();
  BoundsChanged();
  return spriteIndex_ >= 0;
}

bool Sprite::SetSprite(const std::string& collectionName, const std::string& name) {
  collection = collectionName;
  return SetSprite(name);
}

void Sprite::SetSpriteIndex(int index) {
  Resolve();
  if (!collection_ || index < 0 || index >= static_cast<int>(collection_->sprites.size()) ||
      index == spriteIndex_)
    return;
  Vector2 before = collection_->SpriteSize(spriteIndex_);
  spriteIndex_ = index;
  spriteName = collection_->sprites[index].name;
  // Marking the name as resolved stops the next Resolve from searching by name, which would pick
  // the first of two sprites that share a name instead of this index.
  resolvedSprite_ = spriteName;
  if (collection_->SpriteSize(index) != before) BoundsChanged();
}

const SpriteDef* Sprite::Def() const {
  Resolve();
  return spriteIndex_ >= 0 ? &collection_->sprites[spriteIndex_] : nullptr;
}

void Sprite::SetScale(Vector3 s) {
  scale = s;
  BoundsChanged();
}

bool Sprite::Missing() const {
  Resolve();
  return spriteIndex_ < 0;
}

Texture* Sprite::DrawTexture() const {
  // Missing has to come first: it resolves, and an index of 0 or more implies that collection_ is
  // set.
  if (Missing() || !collection_->texture) return TextureCache::Magenta();
  return collection_->texture;
}

Vector2 Sprite::UvOf(int px, int py) const {
  Texture* t = collection_ ? collection_->texture : nullptr;
  if (!t || t->Missing() || t->Width() <= 0 || t->Height() <= 0) return {0, 0};
  return {static_cast<float>(px) / t->Width(), static_cast<float>(py) / t->Height()};
}

Rect Sprite::LocalBounds() const {
  const SpriteDef* d = Def();
  if (!d) return kPlaceholder;
  Vector2 size = collection_->SpriteSize(spriteIndex_);
  // The pivot is a fraction of the size and lands on the origin. A 2 by 1 unit sprite with pivot
  // (0.5, 0) spans x from -1 to 1 and y from 0 to 1.
  return {-d->pivot.x * size.x, -d->pivot.y * size.y, size.x, size.y};
}

void Sprite::BuildQuads(std::vector<LocalQuad>& out) const {
  Rect b = LocalBounds();
  const SpriteDef* d = Def();
  // These uvs cover the whole texture and stay in place for the placeholder. v grows down the
  // image, so the lower corner gets 1 and the upper one 0.
  LocalQuad q{{b.x, b.y}, {b.xMax(), b.yMax()}, {0, 1}, {1, 0}};
  if (d && !DrawTexture()->Missing()) {
    // In an atlas 64 pixels high, a sprite with y = 32 and h = 16 gets v = 48/64 = 0.75 at its
    // bottom and 0.5 at its top.
    q.uvMin = UvOf(d->x, d->y + d->h);
    q.uvMax = UvOf(d->x + d->w, d->y);
  }
  out.push_back(q);
}

Rect Sprite::WorldBounds() {
  Rect b = LocalBounds();
  // All four corners are transformed because under rotation any of them can become the outermost
  // one.
  Vector3 c[4] = {{b.x, b.y, 0}, {b.x, b.yMax(), 0}, {b.xMax(), b.yMax(), 0}, {b.xMax(), b.y, 0}};
  Vector2 lo{1e30f}, hi{-1e30f};
  for (auto& p : c) {
    Vector3 w = transform()->TransformPoint(p * scale);
    lo = glm::min(lo, Vector2(w));
    hi = glm::max(hi, Vector2(w));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Sprite::Draw(DrawList& list) {
  scratch_.clear();
  BuildQuads(scratch_);
  Texture* tex = DrawTexture();
  // The object's transform as origin and two axes; quads are flat in its xy plane.
  Transform* t = transform();
  Vector3 o = t->TransformPoint({0, 0, 0});
  // Scaling the axes once here covers every quad, since each corner is a sum of origin and axes. A
  // negative scale.x turns `ax` round and so mirrors the sprite.
  Vector3 ax = t->TransformPoint({scale.x, 0, 0}) - o;
  Vector3 ay = t->TransformPoint({0, scale.y, 0}) - o;
  // The placeholder ignores the tint but keeps its alpha, so a faded object stays faded.
  Color32 c = ToColor32(Missing() || tex->Missing() ? Color{1, 0, 1, color.a} : color);
  for (const LocalQuad& q : scratch_) {
    Vector3 corners[4] = {o + ax * q.min.x + ay * q.min.y, o + ax * q.min.x + ay * q.max.y,
                          o + ax * q.max.x + ay * q.max.y, o + ax * q.max.x + ay * q.min.y};
    // Same order as `corners`: lower left, upper left, upper right, lower right.
    Vector2 uv[4] = {
        {q.uvMin.x, q.uvMin.y}, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}};
    list.AddQuad(tex, corners, uv, c);
  }
}

// ---- SlicedSprite

void SlicedSprite::Fields(FieldTable<SlicedSprite>& t) {
  t.Inherit<Sprite>();
  t.Add("dimensions", &SlicedSprite::dimensions);
  t.Add("borderLeft", &SlicedSprite::borderLeft);
  t.Add("borderRight", &SlicedSprite::borderRight);
  t.Add("borderTop", &SlicedSprite::borderTop);
  t.Add("borderBottom", &SlicedSprite::borderBottom);
  t.Add("anchor", &SlicedSprite::anchor);
}

void SlicedSprite::SetBorders(float left, float bottom, float right, float top) {
  borderLeft = left;
  borderBottom = bottom;
  borderRight = right;
  borderTop = top;
}

float SlicedSprite::EffectiveBorder(int side) const {
  // In this order even sides are horizontal and odd ones vertical, which the choice between w and
  // h below depends on. A left border of 4 pixels on a sprite 16 wide gives 0.25.
  float fields[4] = {borderLeft, borderBottom, borderRight, borderTop};
  if (fields[side] >= 0) return Clamp01(fields[side]);
  const SpriteDef* d = Def();
  if (!d) return 0;
  int px[4] = {d->borderLeft, d->borderBottom, d->borderRight, d->borderTop};
  return Clamp01(static_cast<float>(px[side]) / static_cast<float>(side % 2 == 0 ? d->w : d->h));
}

Rect SlicedSprite::LocalBounds() const {
  float ppu = collection_ && collection_->pixelsPerUnit > 0 ? collection_->pixelsPerUnit : 16;
  Def();  // resolves the collection
  Vector2 size = glm::max(dimensions, Vector2(0)) / ppu;
  Vector2 off = AnchorOffset(anchor, size);
  return {-off.x, -off.y, size.x, size.y};
}

void SlicedSprite::BuildQuads(std::vector<LocalQuad>& out) const {
  Rect b = LocalBounds();
  const SpriteDef* d = Def();
  if (!d || DrawTexture()->Missing()) {
    out.push_back({{b.x, b.y}, {b.xMax(), b.yMax()}, {0, 1}, {1, 0}});
    return;
  }
  float ppu = collection_->pixelsPerUnit;
  // Border widths: in pixels of the atlas, in world units on screen; squeezed when they do not fit.
  float pl = EffectiveBorder(0) * d->w, pr = EffectiveBorder(2) * d->w;
  float pb = EffectiveBorder(1) * d->h, pt = EffectiveBorder(3) * d->h;
  float wl = pl / ppu, wr = pr / ppu, wb = pb / ppu, wt = pt / ppu;
  // Borders wider than the box shrink in proportion until they just fill it: 1 and 3 units in a
  // width of 2 give k = 0.5, so 0.5 and 1.5, and the middle column vanishes. The atlas widths pl
  // and pr stay as they are, so the border pictures are squeezed, not cut.
  if (wl + wr > b.width && wl + wr > 0) {
    float k = b.width / (wl + wr);
    wl *= k;
    wr *= k;
  }
  if (wb + wt > b.height && wb + wt > 0) {
    float k = b.height / (wb + wt);
    wb *= k;
    wt *= k;
  }
  float xs[4] = {b.x, b.x + wl, b.xMax() - wr, b.xMax()};
  float ys[4] = {b.y, b.y + wb, b.yMax() - wt, b.yMax()};
  // Atlas pixels of the same cuts (image y grows downwards, so bottom is y + h).
  float us[4] = {float(d->x), d->x + pl, d->x + d->w - pr, float(d->x + d->w)};
  float vs[4] = {float(d->y + d->h), d->y + d->h - pb, d->y + pt, float(d->y)};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Zero borders and a squeezed-out middle leave cells without area, which get no quad.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // Border cuts can fall between pixels while UvOf takes whole ones, so `k` is the uv size of
      // one pixel to multiply by.
      Vector2 uv0 = UvOf(0, 0), k = UvOf(1, 1) - uv0;
      out.push_back({{xs[i], ys[j]},
                     {xs[i + 1], ys[j + 1]},
                     {us[i] * k.x, vs[j] * k.y},
                     {us[i + 1] * k.x, vs[j + 1] * k.y}});
    }
}

// ---- ClippedSprite

void ClippedSprite::Fields(FieldTable<ClippedSprite>& t) {
  t.Inherit<Sprite>();
  t.Add("clipRect", &ClippedSprite::clipRect);
}

void ClippedSprite::SetClipRect(Rect r) {
  clipRect = r;
  BoundsChanged();
}

namespace {
Rect ClampClip(Rect r) {
  // Clamping the edges, not the width, cuts off what lies outside: x = -0.5 with width 1 leaves 0
  // to 0.5. A rectangle wholly outside ends up with no width or height.
  float x0 = Clamp01(r.x), y0 = Clamp01(r.y), x1 = Clamp01(r.x + r.width), y1 = Clamp01(r.y + r.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

Rect ClippedSprite::LocalBounds() const {
  Rect full = Sprite::LocalBounds();
  Rect c = ClampClip(clipRect);
  return {full.x + c.x * full.width, full.y + c.y * full.height, c.width * full.width,
          c.height * full.height};
}

void ClippedSprite::BuildQuads(std::vector<LocalQuad>& out) const {
  Rect b = LocalBounds();
  if (b.width <= 0 || b.height <= 0) return;
  Rect c = ClampClip(clipRect);
  const SpriteDef* d = Def();
  LocalQuad q{{b.x, b.y}, {b.xMax(), b.yMax()}, {c.x, 1 - c.y}, {c.x + c.width, 1 - c.y - c.height}};
  if (d && !DrawTexture()->Missing()) {
    Vector2 k = UvOf(1, 1);
    // The clip counts from the bottom, atlas rows from the top. For a sprite at y = 0 with h = 16,
    // a clip of y = 0.25 and height 0.5 runs from row 12 at the bottom to row 4 at the top.
    q.uvMin = {(d->x + c.x * d->w) * k.x, (d->y + d->h - c.y * d->h) * k.y};
    q.uvMax = {(d->x + (c.x + c.width) * d->w) * k.x, (d->y + d->h - (c.y + c.height) * d->h) * k.y};
  }
  out.push_back(q);
}

}  // namespace vel
