/*
 * Turns a parsed Tiled map into world-space tile quads, merged box colliders and scene objects.
 * Loading clears the previous level, reads and parses the TMX into data_, fills textures_ by
 * tileset, and only then builds chunks, colliders and objects, which index those tables. Chunks
 * hold corners already transformed to world space, so moving the map rebuilds them, and they go to
 * the render system as raw pointers that must be removed before the chunks are freed. The
 * registered_ flag keeps adding and removing paired. When drawn, a chunk asks its map for the
 * current frame of its animated tiles and then emits its quads.
 */
#include "platform/tiled/tile_map.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/tiled/tile_chunk.h"
#include "platform/tiled/tile_colliders.h"
#include "platform/video/draw_list.h"
#include "platform/video/render_system.h"
#include "platform/video/sprite.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

// Shared scale of tile sizes, oversized pictures and object positions: a 16 pixel tile is 1 world
// unit wide, a 32 pixel one 2 units.
constexpr float kPixelsPerUnit = 16;
constexpr const char* kPhysicsProperty = "physicsLayer";
// Level boxes reach well in front of and behind the tiles, so characters drawn a little nearer or
// farther than the map still meet them.
constexpr float kColliderDepth = 10;
// A tile layer with "trigger" = true (water, ladders) gives trigger volumes instead of solid boxes.
constexpr const char* kTriggerProperty = "trigger";

// "#AARRGGBB" (Tiled) to "#RRGGBBAA" (our JSON).
std::string TiledColor(const std::string& v) {
  // "#80FF0000" becomes "#" + "FF0000" + "80". Text of another length, such as "#RRGGBB" without
  // alpha, passes through unchanged.
  if (v.size() == 9 && v[0] == '#') return "#" + v.substr(3) + v.substr(1, 2);
  return v;
}

// An "int" or "float" property as a JSON number; text that is not wholly a number stays text, so the
// field it fills reports it. Overflow gives an infinite or saturated value, which the field refuses.
Json NumberProperty(const std::string& v) {
  const char* begin = v.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would make a
  // good number look out of range.
  errno = 0;
  long long whole = std::strtoll(begin, &end, 10);
  // "12" ends at the terminator and stays an integer. "1.5" stops at the dot and goes on to
  // strtod, as does an integer too large for long long. "12px" and empty text fail both tests and
  // are returned as text.
  if (end != begin && *end == '\0' && errno != ERANGE) return whole;
  errno = 0;
  double real = std::strtod(begin, &end);
  if (end != begin && *end == '\0') return real;
  return v;
}

}  // namespace

// Depth and layer are read from the map's object when asked for, so chunks follow a change of
// either without being rebuilt.
float TileChunk::SortDepth() { return map_->transform()->Position().z; }
int TileChunk::RenderLayer() const { return map_->gameObject()->Layer(); }

// Rewrites the animated quads in place before emitting the chunk. The frame depends only on game
// time, not on when the chunk was last seen, so equal animations stay in step across chunks.
void TileChunk::Draw(DrawList& list) {
  if (!animated.empty()) {
    double ms = Time::GameSeconds() * 1000.0;
    for (const Animated& a : animated) {
      const TmxTileAnimation& anim = map_->Data().tilesets[a.tileset].animations[a.animation];
      // With frames of 100 and 200 ms, totalMs is 300. At 750 ms t is 150: the first frame takes
      // off 100, and the remaining 50 falls inside the second. The parser keeps only animations
      // with at least one frame of positive duration, so the total is not zero and back() has a
      // frame to return.
      int t = static_cast<int>(std::fmod(ms, anim.totalMs));
      int tile = anim.frames.back().first;
      for (auto& [id, duration] : anim.frames) {
        if (t < duration) {
          tile = id;
          break;
        }
        t -= duration;
      }
      map_->TileUv(a.tileset, tile, a.flips, quads[a.quad].uv);
      // Frames of a collection are separate pictures, so the texture must change with the frame.
      // In a tileset with one image only the uv moves.
      if (map_->Data().tilesets[a.tileset].IsCollection())
        quads[a.quad].texture = map_->TileTexture(a.tileset, tile);
    }
  }
  // Quads were appended layer by layer, so this order puts later tile layers over earlier ones
  // within the chunk.
  for (const Quad& q : quads) list.AddQuad(q.texture, q.corners, q.uv, color);
}

Texture* TileMap::TileTexture(int tileset, int id) {
  const TmxTileset& ts = data_.tilesets[tileset];
  if (!ts.IsCollection()) return textures_[tileset];
  // The reference points at the cache slot itself, inserted as null on the first request. Filling
  // it through the reference lets later requests for the same tileset and tile skip the lookup of
  // the path.
  Texture*& tex = tileTextures_[{tileset, id}];
  if (!tex) {
    const TmxTile* tile = ts.Tile(id);
    tex = TextureCache::Load(tile ? tile->imagePath : std::string());
  }
  return tex;
}

void TileMap::TileUv(int tileset, int id, uint32_t raw, Vector2 uv[4]) const {
  const TmxTileset& ts = data_.tilesets[tileset];
  const Texture* tex = textures_[tileset];
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // Collections have a null entry in textures_, so they keep the full 0..1 range: the tile is the
  // whole picture.
  if (tex && !tex->Missing()) {
    // With margin 1, spacing 2, 16 pixel tiles and 8 columns, id 10 is column 2 of row 1: sx = 1 +
    // 2 * 18 = 37 and sy = 1 + 1 * 18 = 19. The parser keeps columns at 1 or more, which both
    // divisions need.
    int sx = ts.margin + (id % ts.columns) * (ts.tileWidth + ts.spacing);
    int sy = ts.margin + (id / ts.columns) * (ts.tileHeight + ts.spacing);
    u0 = static_cast<float>(sx) / tex->Width();
    u1 = static_cast<float>(sx + ts.tileWidth) / tex->Width();
    v0 = static_cast<float>(sy) / tex->Height();
    v1 = static_cast<float>(sy + ts.tileHeight) / tex->Height();
  }
  // Corner order is bottom-left, top-left, top-right, bottom-right, matching the quad corners made
  // in BuildChunks. Image rows count downward, so the bottom corners take the larger v.
  uv[0] = {u0, v1};
  uv[1] = {u0, v0};
  uv[2] = {u1, v0};
  uv[3] = {u1, v1};
  if (raw & kTmxFlipD) std::swap(uv[1], uv[3]);
  if (raw & kTmxFlipH) {
    std::swap(uv[0], uv[3]);
    std::swap(uv[1], uv[2]);
  }
  if (raw & kTmxFlipV) {
    std::swap(uv[0], uv[1]);
    std::swap(uv[2], uv[3]);
  }
}

TileMap::TileMap() = default;
// The render system was given raw chunk pointers, so they have to be withdrawn before the members
// are destroyed.
TileMap::~TileMap() { OnDisable(); }

void TileMap::Fields(FieldTable<TileMap>& t) {
  t.Add("map", &TileMap::map);
  t.Add("partitionSizeX", &TileMap::partitionSizeX);
  t.Add("partitionSizeY", &TileMap::partitionSizeY);
  t.Add("buildColliders", &TileMap::buildColliders);
  t.Add("buildObjects", &TileMap::buildObjects);
}

Vector3 TileMap::Position() const { return transform()->Position(); }

Rect TileMap::WorldRect() const {
  Vector3 p = Position();
  return {p.x, p.y, data_.width * tileSize_.x, data_.height * tileSize_.y};
}

uint32_t TileMap::TileAt(int layer, int x, int y) const {
  if (layer < 0 || layer >= static_cast<int>(data_.tileLayers.size())) return 0;
  const TmxTileLayer& l = data_.tileLayers[layer];
  if (x < 0 || y < 0 || x >= l.width || y >= l.height) return 0;
  // The row stride is the layer's own width, which may differ from the map's. The mask strips the
  // flip bits, leaving a plain gid.
  return l.gids[static_cast<size_t>(y) * l.width + x] & kTmxGidMask;
}

void TileMap::OnCreate() {
  // A map already loaded through Load is not loaded twice. Load records the path before reading,
  // so a map that failed is not tried again here either.
  if (!map.empty() && loaded_ != map) Load();
}

void TileMap::OnEnable() {
  // Both Load and the component's own enabling come here; the flag keeps chunks from being added
  // twice.
  if (registered_) return;
  for (auto& c : chunks_) RenderSystem::Add(c.get(), world());
  registered_ = true;
}

void TileMap::OnDisable() {
  // Reached from disabling, destruction, Clear and the destructor, so a repeated call must do
  // nothing. The chunks stay built, ready for the next OnEnable.
  if (!registered_) return;
  for (auto& c : chunks_) RenderSystem::Remove(c.get());
  registered_ = false;
}

void TileMap::OnDestroy() { OnDisable(); }

// Quad corners and bounds are baked in world space, so a move needs new chunks. The old ones must
// leave the render system first, because BuildChunks destroys them, and the new ones are added
// only if the old ones were.
void TileMap::OnTransformChanged() {
  if (chunks_.empty()) return;
  bool was = registered_;
  OnDisable();
  BuildChunks();
  if (was) OnEnable();
}

void TileMap::Clear() {
  // Must come before chunks_ is emptied, while the pointers to remove still exist.
  OnDisable();
  chunks_.clear();
  textures_.clear();
  tileTextures_.clear();
  for (auto& go : madeObjects_)
    if (GameObject* g = go.Get(); g && world()) world()->DestroyImmediate(g);
  madeObjects_.clear();
  built_.clear();
  colliderCount_ = solidTiles_ = 0;
  data_ = TmxMap{};
  loaded_.clear();
}

// Passes `map` by reference to itself. That works because Clear leaves `map` alone and assigning
// it to itself changes nothing.
bool TileMap::Load() { return Load(map); }

bool TileMap::Load(const std::string& path) {
  // The earlier level is dropped before the new one is read, so a failed load leaves an empty map
  // rather than the old one.
  Clear();
  map = path;
  loaded_ = path;
  std::string text;
  if (!Resources::ReadText(path, text)) {
    Log::Warning(path + ": map " + Resources::LastReadFailure() + "; the tile map stays empty");
    return false;
  }
  if (!ParseTmx(
          text, path, [](const std::string& p, std::string& out) { return Resources::ReadText(p, out); },
          data_))
    return false;
  // The builders below place things by this size, so it must be set first. A 16 x 24 pixel tile
  // gives 1 x 1.5 units.
  tileSize_ = Vector2(data_.tileWidth, data_.tileHeight) / kPixelsPerUnit;
  // A collection's pictures load when a tile layer shows them: its tile objects are drawn by the
  // templates they build.
  for (auto& ts : data_.tilesets)
    textures_.push_back(ts.IsCollection() ? nullptr : TextureCache::Load(ts.imagePath));
  // Needs an entry in textures_ for each tileset, null ones included, because TileUv indexes it by
  // tileset number.
  BuildChunks();
  if (buildColliders) BuildColliders();
  if (buildObjects) BuildObjects();
  bool enabled = IsActiveAndEnabled();
  // Clear left the map unregistered, so an active component has to add its new chunks itself. An
  // inactive one waits for its next OnEnable.
  if (enabled) OnEnable();
  return true;
}

// Sorts the tiles into a temporary grid of blocks, then keeps the blocks that received something.
// The caller must have unregistered the old chunks.
void TileMap::BuildChunks() {
  chunks_.clear();
  // A partition size of zero or less counts as 1, keeping the divisions below valid.
  int cw = std::max(1, partitionSizeX), ch = std::max(1, partitionSizeY);
  // Rounds up so a partial block at the edge gets its place: 40 tiles in blocks of 16 give (40 +
  // 15) / 16 = 3.
  int nx = (data_.width + cw - 1) / cw, ny = (data_.height + ch - 1) / ch;
  Transform* t = transform();
  // The transformed origin and unit axes stand for the whole transform, so rotation and scale
  // reach the corners without a TransformPoint call for each.
  Vector3 o = t->TransformPoint({0, 0, 0});
  Vector3 ax = t->TransformPoint({1, 0, 0}) - o, ay = t->TransformPoint({0, 1, 0}) - o;
  auto world = [&](float x, float y) { return Vector2(o + ax * x + ay * y); };
  std::vector<std::unique_ptr<TileChunk>> grid(static_cast<size_t>(nx) * ny);
  for (const TmxTileLayer& layer : data_.tileLayers) {
    if (!layer.visible) continue;
    // Clamping first keeps the result within a byte: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
    uint8_t alpha = static_cast<uint8_t>(Clamp01(layer.opacity) * 255 + 0.5f);
    for (int row = 0; row < layer.height && row < data_.height; ++row)
      for (int col = 0; col < layer.width && col < data_.width; ++col) {
        // `raw` keeps the flip bits for TileUv and the animation record, while `gid` without them
        // picks the tile. Zero is an empty cell.
        uint32_t raw = layer.gids[static_cast<size_t>(row) * layer.width + col];
        uint32_t gid = raw & kTmxGidMask;
        if (!gid) continue;
        int ti = data_.TilesetOf(gid);
        if (ti < 0) continue;
        const TmxTileset& ts = data_.tilesets[ti];
        int id = static_cast<int>(gid) - ts.firstGid;
        // When a tileset could not be read, its gids fall to the one before it. With 100 tiles
        // from gid 1, gid 105 becomes id 104, which a known tile count rejects here.
        if (!ts.HasTile(id)) continue;
        Texture* tex = TileTexture(ti, id);
        Vector2 uv[4];
        TileUv(ti, id, raw, uv);
        // A tile larger than the map's cells stands on its cell's bottom-left corner, as Tiled draws it.
        int pw = ts.tileWidth, ph = ts.tileHeight;
        if (ts.IsCollection()) {
          // Not null: for a collection, HasTile has just found this same entry.
          const TmxTile* tile = ts.Tile(id);
          pw = tile->imageWidth;
          ph = tile->imageHeight;
        }
        // Map rows count down from the top while world y goes up. In a map 10 rows high, row 0
        // starts at 9 tile heights and row 9 at 0.
        float x0 = col * tileSize_.x, y0 = (data_.height - 1 - row) * tileSize_.y;
        float x1 = x0 + pw / kPixelsPerUnit, y1 = y0 + ph / kPixelsPerUnit;
        // With 16 x 16 blocks and nx = 3, the tile at row 20, column 35 lands in 1 * 3 + 2 = 5.
        // Its cell decides the block, even if its picture reaches into the next one.
        auto& chunk = grid[static_cast<size_t>(row / ch) * nx + col / cw];
        if (!chunk) chunk = std::make_unique<TileChunk>(this);
        chunk->color.a = alpha;
        TileChunk::Quad q{
            tex, {world(x0, y0), world(x0, y1), world(x1, y1), world(x1, y0)}, {uv[0], uv[1], uv[2], uv[3]}};
        // Runs before the quad is pushed, so quads.size() is the index the quad is about to take.
        for (size_t a = 0; a < ts.animations.size(); ++a)
          if (ts.animations[a].tileId == id)
            chunk->animated.push_back({chunk->quads.size(), ti, static_cast<int>(a), raw & ~kTmxGidMask});
        chunk->quads.push_back(q);
      }
  }
  for (auto& c : grid) {
    if (!c) continue;
    // Bounds are measured from the corners rather than the block size, because large tiles and a
    // rotated map reach past the block. The extreme start values give way to the first corner.
    Vector2 lo{1e30f}, hi{-1e30f};
    for (auto& q : c->quads)
      for (auto& p : q.corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    c->bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    chunks_.push_back(std::move(c));
  }
}

// Works layer by layer from the tile data alone, so a hidden layer still gets its colliders. A
// layer must state its physics layer, with -1 as the silent way to decline.
void TileMap::BuildColliders() {
  World* w = world();
  if (!w) return;
  for (const TmxTileLayer& layer : data_.tileLayers) {
    const TmxProperty* p = FindProperty(layer.properties, kPhysicsProperty);
    if (!p) {
      Log::Warning(map + ": layer \"" + layer.name + "\" has no \"" + kPhysicsProperty +
                   "\" property; drawn without colliders (give it -1 to say so)");
      continue;
    }
    char* end = nullptr;
    long physicsLayer = std::strtol(p->value.c_str(), &end, 10);
    // Rejects empty text, trailing characters such as "3a", and numbers outside -1..31.
    if (end == p->value.c_str() || *end || physicsLayer < -1 || physicsLayer > 31) {
      Log::Warning(map + ": layer \"" + layer.name + "\": \"" + kPhysicsProperty + "\" = \"" + p->value +
                   "\" is not a layer number 0..31; no colliders");
      continue;
    }
    if (physicsLayer < 0) continue;
    std::vector<uint8_t> solid(layer.gids.size());
    int count = 0;
    // The inner assignment stores 0 or 1, and its value is then added to the count.
    for (size_t i = 0; i < solid.size(); ++i) count += solid[i] = (layer.gids[i] & kTmxGidMask) != 0;
    solidTiles_ += count;
    if (!count) continue;
    const TmxProperty* triggerProperty = FindProperty(layer.properties, kTriggerProperty);
    const bool trigger =
        triggerProperty && (triggerProperty->value == "true" || triggerProperty->value == "1");
    GameObject* holder = w->CreateObject(layer.name + " colliders", transform());
    holder->SetLayer(static_cast<int>(physicsLayer));
    // Recorded so that Clear can destroy the holder on the next load.
    madeObjects_.push_back(holder);
    for (const TileRect& r : MergeTiles(solid, layer.width, layer.height)) {
      auto box = std::make_unique<BoxCollider>();
      box->isStatic = true;
      box->isTrigger = trigger;
      box->size = {r.width * tileSize_.x, r.height * tileSize_.y, kColliderDepth};
      // The center is in the map's local space, with y turned upward. For 1 unit tiles in a map 10
      // rows high, a rectangle at x 2, y 3, sized 4 x 2, gets center (4, 6) and spans y 5 to 7,
      // just where rows 3 and 4 are drawn.
      box->center = {(r.x + r.width * 0.5f) * tileSize_.x,
                     (data_.height - r.y - r.height * 0.5f) * tileSize_.y, 0};
      holder->Attach(std::move(box));
      ++colliderCount_;
    }
  }
}

// Builds in two passes: first the objects, then their custom properties, since a property may
// refer to an object that comes later in the map.
void TileMap::BuildObjects() {
  World* w = world();
  if (!w) return;
  // One factor serves both axes because tileSize_ was made with the same pixel scale for each: 200
  // pixels become 12.5 units.
  float k = tileSize_.x / std::max(1, data_.tileWidth);  // world units per map pixel
  const float mapWidthPx = static_cast<float>(data_.width) * data_.tileWidth;
  const float mapHeightPx = static_cast<float>(data_.height) * data_.tileHeight;
  LoadContext ctx;
  ctx.file = map;
  ctx.world = w;
  struct Made {
    GameObject* go;
    const TmxObject* object;
    std::vector<TmxProperty> properties;
  };
  std::map<int, GameObject*> byId;
  std::set<int> leftOut;  // reported already: references to them stay empty without a second word
  std::vector<Made> made;
  std::vector<GameObject*> roots;
  // Paired with SetBuilding(false) after both passes. The loops between them skip items with
  // continue, and an early return added there would leave the world in its building state.
  w->SetBuilding(true);
  for (const TmxObjectLayer& layer : data_.objectLayers) {
    GameObject* holder = w->CreateObject(layer.name.empty() ? "Objects" : layer.name, transform());
    madeObjects_.push_back(holder);
    roots.push_back(holder);
    if (!layer.visible) holder->SetActive(false);
    // Names are tracked per layer, because the holder's name is already part of an object's path.
    std::map<std::string, int> firstIdByName;
    for (const TmxObject& o : layer.objects) {
      const std::string type = EffectiveType(data_, o);
      std::string name = o.name.empty() ? (type.empty() ? "Object " + std::to_string(o.id) : type) : o.name;
      ctx.objectPath = ObjectPath(holder) + "/" + name;
      const TmxPoint at = ObjectAnchor(data_, o);
      // Positions exactly on the map's edge count as inside.
      if (!(at.x >= 0 && at.x <= mapWidthPx && at.y >= 0 && at.y <= mapHeightPx)) {
        ctx.Warn("stands outside the map (at " + std::to_string(static_cast<int>(at.x)) + ", " +
                 std::to_string(static_cast<int>(at.y)) + " px); left out");
        leftOut.insert(o.id);
        continue;
      }
      // emplace keeps the first holder of a name and reports the clash. A second "Coin" with id 17
      // becomes "Coin 17".
      if (auto [first, fresh] = firstIdByName.emplace(name, o.id); !fresh) {
        // A second object of one name would be found, and named by keys, as the first.
        const std::string renamed = name + " " + std::to_string(o.id);
        ctx.Warn("another object (id " + std::to_string(first->second) + ") has this name; this one (id " +
                 std::to_string(o.id) + ") is called \"" + renamed + "\"");
        name = renamed;
        ctx.objectPath = ObjectPath(holder) + "/" + name;
      }
      Json j = {{"name", name}};
      if (!type.empty()) {
        // The type is tried as a template path as written, then under "Prefabs/": "Enemy" may
        // resolve as "Prefabs/Enemy".
        std::string tpl = type;
        if (Resources::Resolve(tpl, {".json"}).empty()) tpl = "Prefabs/" + type;
        if (Resources::Resolve(tpl, {".json"}).empty())
          ctx.Warn("type \"" + type + "\" is no template of the game; built as a plain object");
        else
          j["template"] = tpl;
      }
      if (o.rotation != 0) ctx.Warn("is rotated in the map; placed upright");
      if (o.gid & (kTmxFlipV | kTmxFlipD)) ctx.Warn("is flipped upside down in the map; drawn upright");
      GameObject* go = SceneLoader::BuildObject(*w, j, holder->transform(), ctx);
      if (!go) continue;
      Vector3 lp = go->transform()->LocalPosition();
      // Only x and y come from the map; z stays as built. In a map 160 pixels high, y = 40 becomes
      // (160 - 40) / 16 = 7.5 units above the bottom.
      go->transform()->SetLocalPosition({at.x * k, (mapHeightPx - at.y) * k, lp.z});
      if (o.gid & kTmxFlipH)
        if (Sprite* sprite = go->GetComponent<Sprite>()) sprite->scale.x = -sprite->scale.x;
      byId[o.id] = go;
      made.push_back({go, &o, EffectiveProperties(data_, o)});
      built_.push_back(go);
    }
  }
  // Properties after every object exists, so object properties can name any of them.
  for (auto& [go, o, properties] : made) {
    ctx.objectPath = ObjectPath(go);
    for (const TmxProperty& p : properties) {
      Json value;
      if (p.type == "int" || p.type == "float")
        value = NumberProperty(p.value);
      else if (p.type == "bool")
        value = p.value == "true" || p.value == "1";
      else if (p.type == "color")
        value = TiledColor(p.value);
      else if (p.type == "object") {
        // An object reference becomes the target's scene path. Id 0 means no object and gives null
        // without a warning, and targets left out for their position were reported before.
        int id = std::atoi(p.value.c_str());
        auto it = byId.find(id);
        value = it != byId.end() ? Json(ObjectPath(it->second)) : Json(nullptr);
        if (id != 0 && it == byId.end() && !leftOut.count(id))
          ctx.Warn("property \"" + p.name + "\" names object " + p.value +
                   ", which the map does not hold; left empty");
      } else if (!p.value.empty() && (p.value[0] == '[' || p.value[0] == '{')) {
        // Text that looks like a JSON array or object is parsed, so structured fields can be
        // filled. If parsing fails it is passed on as plain text.
        if (!TryParseJson(p.value, value)) value = p.value;
      } else {
        value = p.value;
      }
      std::string type, field = p.name;
      // "BoxCollider.size" is split at the first dot into component type and field, which settles
      // the choice when several components have a field of that name.
      if (auto dot = p.name.find('.'); dot != std::string::npos) {
        type = p.name.substr(0, dot);
        field = p.name.substr(dot + 1);
      } else {
        // Without a type, the first component in the object's list that has such a field takes the
        // value. Components missing from the registry are passed over.
        for (auto& c : go->Components()) {
          const Component& component = *c;
          const ComponentType* info = ComponentRegistry::Instance().FindByType(typeid(component));
          if (!info) continue;
          for (auto& f : info->fields)
            if (f.name == field) type = info->name;
          if (!type.empty()) break;
        }
      }
      if (type.empty()) {
        ctx.Warn("property \"" + p.name + "\" names no field of the object's components");
        continue;
      }
      SceneLoader::ApplyComponent(go, Json{{"type", type}, {field, value}}, ctx);
    }
  }
  w->SetBuilding(false);
  // Finish works for the whole map, so the path of the last object must not linger in the context.
  ctx.objectPath.clear();
  SceneLoader::Finish(ctx, roots);
}

}  // namespace vel
