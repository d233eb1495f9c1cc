#include "platform/video/sprite_collection.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

constexpr const char* kFolder = "Prefabs/SpriteCollections/";

std::string Folder(const std::string& file) {
  auto slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

bool Int(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  double v = it->get<double>();
  if (!(v > -1e7 && v < 1e7)) return false;
  out = static_cast<int>(v);
  return true;
}

bool Pair(const nlohmann::json& j, const char* key, float* out, int n) {
  auto it = j.find(key);
  if (it == j.end()) return true;  // optional
  if (!it->is_array() || static_cast<int>(it->size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!(*it)[i].is_number()) return false;
    out[i] = (*it)[i].get<float>();
  }
  return true;
}

}  // namespace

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

Vector2 SpriteCollection::SpriteSize(int index) const {
  if (index < 0 || index >= static_cast<int>(sprites.size())) return {0, 0};
  return Vector2(sprites[index].w, sprites[index].h) / pixelsPerUnit;
}

bool ParseSpriteCollection(std::string_view text, const std::string& file, SpriteCollection& out) {
  out = SpriteCollection{};
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning(file + ": not a sprite collection (broken JSON)");
    return false;
  }
  out.name = j.value("name", std::string());
  if (j.contains("image") && j["image"].is_string())
    out.imagePath = Folder(file) + j["image"].get<std::string>();
  else
    Log::Warning(file + ": no \"image\"");
  if (j.contains("pixelsPerUnit")) {
    if (j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<double>() > 0 &&
        j["pixelsPerUnit"].get<double>() < 1e6)
      out.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    else
      Log::Warning(file + ": \"pixelsPerUnit\" must be a positive number; 16 is used");
  }
  if (j.contains("sprites") && j["sprites"].is_array()) {
    for (auto& s : j["sprites"]) {
      SpriteDef d;
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        Log::Warning(file + ": a sprite without a name is skipped");
        continue;
      }
      d.name = s["name"].get<std::string>();
      float border[4] = {0, 0, 0, 0};
      if (!Int(s, "x", d.x) || !Int(s, "y", d.y) || !Int(s, "w", d.w) || !Int(s, "h", d.h) || d.w <= 0 ||
          d.h <= 0 || !Pair(s, "pivot", &d.pivot.x, 2) || !Pair(s, "border", border, 4)) {
        Log::Warning(file + ": sprite \"" + d.name + "\" has a bad rectangle, pivot or border; skipped");
        continue;
      }
      d.borderLeft = static_cast<int>(border[0]);
      d.borderBottom = static_cast<int>(border[1]);
      d.borderRight = static_cast<int>(border[2]);
      d.borderTop = static_cast<int>(border[3]);
      out.sprites.push_back(std::move(d));
    }
  } else {
    Log::Warning(file + ": no \"sprites\" list");
  }
  if (j.contains("clips") && j["clips"].is_array()) {
    for (auto& c : j["clips"]) {
      if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
        Log::Warning(file + ": a clip without a name is skipped");
        continue;
      }
      ClipDef clip;
      clip.name = c["name"].get<std::string>();
      if (c.contains("fps") && c["fps"].is_number()) clip.fps = c["fps"].get<float>();
      if (!(clip.fps >= 0 && clip.fps < 1e4)) clip.fps = 10;
      std::string wrap = c.contains("wrap") && c["wrap"].is_string() ? c["wrap"].get<std::string>() : "loop";
      clip.wrap = wrap == "once" ? ClipWrap::Once : wrap == "pingpong" ? ClipWrap::PingPong : ClipWrap::Loop;
      if (c.contains("frames") && c["frames"].is_array())
        for (auto& f : c["frames"]) {
          int index = f.is_string() ? out.FindSprite(f.get<std::string>()) : -1;
          if (index < 0)
            Log::Warning(file + ": clip \"" + clip.name + "\" names a missing sprite " + f.dump());
          else
            clip.frames.push_back(index);
        }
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

const SpriteCollection* Get(const std::string& nameOrPath) {
  auto& cache = Cache();
  if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second.get();
  std::string path = nameOrPath;
  if (path.find('/') == std::string::npos) path = kFolder + path;
  if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) path += ".json";
  auto c = std::make_unique<SpriteCollection>();
  std::string text;
  if (!Resources::ReadText(path, text)) {
    Log::Warning(path + ": sprite collection not found; its sprites draw as magenta squares");
    c->name = nameOrPath;
  } else if (ParseSpriteCollection(text, path, *c)) {
    if (c->name.empty()) c->name = nameOrPath;
  } else {
    c->name = nameOrPath;
  }
  c->texture = c->imagePath.empty() ? TextureCache::Magenta() : TextureCache::Load(c->imagePath);
  const SpriteCollection* raw = c.get();
  cache[nameOrPath] = std::move(c);
  return raw;
}

void Clear() { Cache().clear(); }
}  // namespace SpriteCollections

}  // namespace vel
