/*
 * Turns an atlas's JSON into sprite rectangles and clips, and keeps one result for each name it is
 * asked for. Get builds the file path, reads the text, has it parsed and then attaches the
 * texture. Parsing tolerates faults: a bad entry costs only itself, and text that is no atlas
 * leaves an empty collection that can still be used. Sprites are parsed before clips, because clip
 * frames are stored as indices into the finished sprite list.
 */
#include "platform/video/sprite_collection.h"

#include <map>

#include "platform/base/log.h"
#include "platform/core/field_table.h"
#include "platform/core/resources.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

constexpr const char* kFolder = "Prefabs/SpriteCollections/";

// Keeps the trailing slash so a file name can be appended directly: "a/b.json" gives "a/", and a
// path without a slash gives "".
std::string Folder(const std::string& file) {
  auto slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

// An entry's name, or one warning saying why the entry is skipped.
bool NameOf(JsonObject& entry, const char* what, std::string& out) {
  const Json* name = entry.Find("name");
  if (name && name->is_string()) {
    out = name->get<std::string>();
    return true;
  }
  if (name)
    entry.Warn("name", "wrong type: " + JsonSnippet(*name) + "; " + what + " skipped");
  else
    entry.Warn("", std::string("a ") + what + " without a name is skipped");
  return false;
}

}  // namespace

// With duplicate names the first sprite wins.
int SpriteCollection::FindSprite(std::string_view spriteName) const {
  for (size_t i = 0; i < sprites.size(); ++i)
    if (sprites[i].name == spriteName) return static_cast<int>(i);
  return -1;
}

const ClipDef* SpriteCollection::FindClip(std::string_view clipName) const {
  for (auto& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

// A 32 x 16 pixel sprite at 16 pixels per unit is 2 x 1 units. An index out of range, such as the
// -1 of a failed FindSprite, gives a zero size.
Vector2 SpriteCollection::SpriteSize(int index) const {
  if (index < 0 || index >= static_cast<int>(sprites.size())) return {0, 0};
  return Vector2(sprites[index].w, sprites[index].h) / pixelsPerUnit;
}

bool ParseSpriteCollection(std::string_view text, const std::string& file, SpriteCollection& out) {
  out = SpriteCollection{};
  Json j;
  if (!ParseJson(text, file, j)) return false;
  if (!j.is_object()) {
    Log::Warning(file + ": not a sprite collection (the top level is not an object)");
    return false;
  }
  LoadContext ctx;
  ctx.file = file;
  JsonObject top(j, ctx);
  top.Read("name", out.name);
  std::string image;
  if (top.Read("image", image))
    out.imagePath = Folder(file) + image;
  else if (!top.Has("image"))
    Log::Warning(file + ": no \"image\"");
  // The range starts above zero because SpriteSize divides by this value.
  top.ReadIn("pixelsPerUnit", out.pixelsPerUnit, 1e-3f, 1e6f);
  const Json* sprites = top.Find("sprites");
  if (sprites && sprites->is_array()) {
    for (size_t i = 0; i < sprites->size(); ++i) {
      const Json& s = (*sprites)[i];
      SpriteDef d;
      ctx.objectPath = "sprites[" + std::to_string(i) + "]";
      JsonObject o(s, ctx);
      if (!NameOf(o, "sprite", d.name)) continue;
      ctx.objectPath = "sprites/" + d.name;
      // One warning for a sprite that cannot be used, naming the first member that is wrong.
      constexpr int kLargest = 1 << 20;  // larger than any picture a renderer can hold
      std::string problem;
      // Only the first problem is kept, so later checks run without overwriting it. Positions may
      // be 0, but width and height must be at least 1.
      auto number = [&](const char* key, int& target, int low) {
        const Json* v = o.Find(key);
        JsonRefusal r = v ? JsonToNumberIn(*v, target, low, kLargest) : "missing";
        if (r && problem.empty())
          problem = std::string("\"") + key + "\": " + r + (v ? ": " + JsonSnippet(*v) : "");
      };
      number("x", d.x, 0);
      number("y", d.y, 0);
      number("w", d.w, 1);
      number("h", d.h, 1);
      if (const Json* pivot = o.Find("pivot"); pivot && problem.empty()) {
        float p[2] = {0, 0};
        bool ok = pivot->is_array() && pivot->size() == 2 && !JsonToNumber((*pivot)[0], p[0]) &&
                  !JsonToNumber((*pivot)[1], p[1]);
        if (ok)
          d.pivot = {p[0], p[1]};
        else
          problem = "\"pivot\": two numbers expected: " + JsonSnippet(*pivot);
      }
      int border[4] = {0, 0, 0, 0};
      // Stops at the first bad element. Without a "border" all four sides stay 0.
      if (const Json* b = o.Find("border"); b && problem.empty()) {
        bool ok = b->is_array() && b->size() == 4;
        for (int k = 0; ok && k < 4; ++k) ok = !JsonToNumberIn((*b)[k], border[k], 0, kLargest);
        if (!ok) problem = "\"border\": four whole pixel counts expected: " + JsonSnippet(*b);
      }
      if (!problem.empty()) {
        Log::Warning(file + ": sprite \"" + d.name + "\" has a bad rectangle, pivot or border (" + problem +
                     "); skipped");
        // A skipped sprite leaves no gap, so indices count accepted sprites and can differ from
        // positions in the JSON.
        continue;
      }
      d.borderLeft = border[0];
      d.borderBottom = border[1];
      d.borderRight = border[2];
      d.borderTop = border[3];
      out.sprites.push_back(std::move(d));
    }
  } else {
    Log::Warning(file + ": no \"sprites\" list");
  }
  const Json* clips = top.Find("clips");
  if (clips && clips->is_array()) {
    for (size_t i = 0; i < clips->size(); ++i) {
      ClipDef clip;
      ctx.objectPath = "clips[" + std::to_string(i) + "]";
      JsonObject c((*clips)[i], ctx);
      if (!NameOf(c, "clip", clip.name)) continue;
      ctx.objectPath = "clips/" + clip.name;
      c.ReadIn("fps", clip.fps, 0.0f, 1e4f);
      std::string wrap = "loop";
      c.Read("wrap", wrap);
      // Any other text, including a misspelt one, falls through to Loop.
      clip.wrap = wrap == "once" ? ClipWrap::Once : wrap == "pingpong" ? ClipWrap::PingPong : ClipWrap::Loop;
      if (const Json* frames = c.Find("frames"); frames && frames->is_array())
        for (auto& f : *frames) {
          // A frame that is no string counts as missing too. Missing frames are dropped, so "a",
          // "gone", "b" plays as two frames.
          int index = f.is_string() ? out.FindSprite(f.get_ref<const std::string&>()) : -1;
          if (index < 0)
            Log::Warning(file + ": clip \"" + clip.name + "\" names a missing sprite " + JsonSnippet(f));
          else
            clip.frames.push_back(index);
        }
      // Added even when no frame was usable, so code that plays a clip must expect an empty frame
      // list.
      out.clips.push_back(std::move(clip));
    }
  }
  return true;
}

namespace SpriteCollections {
namespace {
std::map<std::string, std::unique_ptr<SpriteCollection>>& Cache() {
  static std::map<std::string, std::unique_ptr<SpriteCollection>> c;
  return c;
}
}  // namespace

// The key is the text as given: "Characters" and "Prefabs/SpriteCollections/Characters.json" read
// the same file but are cached as two collections.
const SpriteCollection* Get(const std::string& nameOrPath) {
  auto& cache = Cache();
  if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second.get();
  std::string path = nameOrPath;
  if (path.find('/') == std::string::npos) path = kFolder + path;
  // The length test comes first because size() - 5 would wrap around on a shorter path.
  if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) path += ".json";
  auto c = std::make_unique<SpriteCollection>();
  std::string text;
  if (!Resources::ReadText(path, text)) {
    Log::Warning(path + ": sprite collection " + Resources::LastReadFailure() +
                 "; its sprites draw as magenta squares");
    c->name = nameOrPath;
  } else if (ParseSpriteCollection(text, path, *c)) {
    if (c->name.empty()) c->name = nameOrPath;
  } else {
    c->name = nameOrPath;
  }
  c->texture = c->imagePath.empty() ? TextureCache::Magenta() : TextureCache::Load(c->imagePath);
  const SpriteCollection* raw = c.get();
  // Failures are cached as well, so a broken file is not read again until Clear.
  cache[nameOrPath] = std::move(c);
  return raw;
}

// Destroys every collection, so pointers from Get must not be used afterwards. The textures belong
// to TextureCache; clearing that cache leaves the texture pointers held here dangling, so both
// need clearing together.
void Clear() { Cache().clear(); }
}  // namespace SpriteCollections

}  // namespace vel
