// Everything a scene or template names (sprite collections and sprites, animation clips, sounds, templates,
// level maps and the templates their objects name, fonts) is there and loads.
#include <gtest/gtest.h>

#include <set>

#include "asset_files.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/text/font.h"
#include "platform/tiled/tmx.h"
#include "platform/video/sprite_collection.h"
#include "platform/video/texture.h"

namespace vel::assets {
namespace {

using Json = nlohmann::json;

// KindName uses these values as indexes into its labels, so a new or moved kind has to be matched
// there.
enum class NameKind { Sprite, AnimationClip, Sound, Template, Map, Font };

// One name found in a scene or template, with where it was found.
struct Named {
  NameKind kind;
  std::string name;
  std::string collection;  // sprites and animation clips: the collection of the object's sprite
  std::string where;       // "file: object path"
};

const std::set<std::string> kSpriteTypes = {"Sprite", "SlicedSprite", "ClippedSprite"};

// Gives "" when the field is absent or not a string. Most callers record that as it is, and
// Problem then reports "an empty name" for it.
std::string StringField(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Appends what one object names, leaving its children to ForEachObject. Fields that must be there
// are recorded even when empty, so that a blank one is reported; optional ones are looked for
// first.
void CollectFromObject(const Json& object, const std::string& where, std::vector<Named>& out) {
  if (auto tpl = StringField(object, "template"); !tpl.empty())
    out.push_back({NameKind::Template, tpl, "", where});
  // An object without components gets an empty array, and both loops below do nothing.
  const Json components = object.value("components", Json::array());
  std::string collection;
  // A pass of its own, because an animator may be listed before the sprite whose collection it
  // needs. With several sprite components, the last one decides.
  for (const auto& c : components)
    if (kSpriteTypes.contains(StringField(c, "type"))) collection = StringField(c, "collection");
  for (const auto& c : components) {
    const std::string type = StringField(c, "type");
    // A sprite is looked up in its own component's collection, not in the one picked for the whole
    // object.
    if (kSpriteTypes.contains(type))
      out.push_back({NameKind::Sprite, StringField(c, "spriteName"), StringField(c, "collection"), where});
    if (type == "SpriteAnimator")
      out.push_back({NameKind::AnimationClip, StringField(c, "clip"), collection, where});
    // This component has no collection field of its own here, so the new sprite is sought in that
    // of the object's sprite.
    if (type == "CharacterSettings" && c.contains("newSpriteName"))
      out.push_back({NameKind::Sprite, StringField(c, "newSpriteName"), collection, where});
    if (type == "TileMap") out.push_back({NameKind::Map, StringField(c, "map"), "", where});
    if (c.contains("font")) out.push_back({NameKind::Font, StringField(c, "font"), "", where});
    // Sound fields are recognised by value or by key, so components unknown to this test are
    // covered too. An empty clip_ or music_ field also counts and is reported as an empty name.
    for (const auto& [key, value] : c.items()) {
      if (!value.is_string()) continue;
      const auto& text = value.get_ref<const std::string&>();
      // Sound fields hold a clip's resource path; AudioControl's are named clip_* and music_*.
      if (text.starts_with("Audio/") || key.starts_with("clip_") || key.starts_with("music_"))
        out.push_back({NameKind::Sound, text, "", where + " (" + key + ")"});
    }
  }
}

// Gathers the names from scenes first and then from templates. Duplicates stay in, since each
// carries the place where it was found.
std::vector<Named> CollectNames() {
  std::vector<Named> out;
  auto files = SceneFiles();
  const auto templates = TemplateFiles();
  files.insert(files.end(), templates.begin(), templates.end());
  for (const auto& file : files) {
    const Json j = ReadJson(file);
    if (j.is_discarded()) {
      out.push_back({NameKind::Template, file, "", file + ": not readable JSON"});
      continue;
    }
    // The place reads like "Scenes/Menu.json: Title", with "?" for an object without a name.
    ForEachObject(j, [&](const Json& object) {
      CollectFromObject(object, file + ": " + object.value("name", "?"), out);
    });
  }
  return out;
}

// Walks and parses all the files again on each call, which happens once for each kind in the
// suite.
std::vector<Named> NamesOf(NameKind kind) {
  std::vector<Named> out;
  for (auto& n : CollectNames())
    if (n.kind == kind) out.push_back(n);
  return out;
}

// A bare name such as "Characters" becomes "Prefabs/SpriteCollections/Characters.json". A name
// holding a slash is taken as a full path and gets at most the extension.
std::string CollectionPath(const std::string& collection) {
  std::string path =
      collection.find('/') == std::string::npos ? "Prefabs/SpriteCollections/" + collection : collection;
  return path.ends_with(".json") ? path : path + ".json";
}

// The collection as the sprite components read it; null (with the reason) when it is not a real atlas.
const SpriteCollection* LoadCollection(const std::string& collection, std::string& why) {
  if (collection.empty()) {
    why = "no sprite collection on the object";
    return nullptr;
  }
  // Looked for before it is asked for, so a missing file is reported as such and Get is called
  // only for one that exists.
  if (!Resources::Exists(CollectionPath(collection))) {
    why = "no collection " + CollectionPath(collection);
    return nullptr;
  }
  const SpriteCollection* c = SpriteCollections::Get(collection);
  if (c->texture == nullptr || c->texture->Missing()) {
    why = "collection " + collection + " has no readable picture";
    return nullptr;
  }
  return c;
}

// Tries the name as given and then under Prefabs, so "Friends/Bunny" can be found as
// "Prefabs/Friends/Bunny.json". The result is empty when neither exists.
std::string TemplateResolved(const std::string& name) {
  std::string path = Resources::Resolve(name, {".json"});
  return path.empty() ? Resources::Resolve("Prefabs/" + name, {".json"}) : path;
}

// What is wrong with one name; "" when it resolves and loads.
std::string Problem(const Named& n) {
  if (n.name.empty()) return "an empty name";
  std::string why;
  switch (n.kind) {
    case NameKind::Sprite: {
      const SpriteCollection* c = LoadCollection(n.collection, why);
      if (!c) return why;
      // FindSprite answers with an index, negative when the name is unknown.
      return c->FindSprite(n.name) < 0 ? "no sprite " + n.name + " in " + n.collection : "";
    }
    case NameKind::AnimationClip: {
      const SpriteCollection* c = LoadCollection(n.collection, why);
      if (!c) return why;
      const ClipDef* clip = c->FindClip(n.name);
      // A clip that exists but has no frames would show nothing, so it is treated like a missing
      // one.
      return clip == nullptr || clip->frames.empty() ? "no clip " + n.name + " with frames in " + n.collection
                                                     : "";
    }
    case NameKind::Sound: {
      // Catches warnings from a load that still returns a clip. A missing sound warns only on its
      // first load, so for a name met again it is the silence check that reports it.
      LogCapture log;
      auto clip = AudioClip::Load(n.name);
      return clip->IsSilent() || clip->Chunk() == nullptr || !log.Warnings().empty()
                 ? "sound " + n.name + " does not load"
                 : "";
    }
    case NameKind::Template:
      // Only looks for the file. Its contents are covered where the template is itself walked.
      return TemplateResolved(n.name).empty() ? "no template " + n.name : "";
    case NameKind::Map: {
      std::string text;
      if (!Resources::ReadText(n.name, text)) return "no map " + n.name;
      LogCapture log;
      TmxMap map;
      auto read = [](const std::string& path, std::string& out) { return Resources::ReadText(path, out); };
      if (!ParseTmx(text, n.name, read, map) || !log.Warnings().empty())
        return "map " + n.name + " does not load";
      // An object's type is the template it stands for; objects without a type are left alone. All
      // the bad ones are joined with "; " into one answer, so a single run shows every object to
      // correct in the map.
      for (const auto& layer : map.objectLayers)
        for (const auto& o : layer.objects)
          if (!o.type.empty() && TemplateResolved(o.type).empty())
            why += (why.empty() ? "" : "; ") + n.name + " object " + o.name + " names no template " + o.type;
      return why;
    }
    case NameKind::Font: {
      LogCapture log;
      auto font = FontLibrary::Shared().Get(n.name);
      if (!font || font->Family() != n.name || !log.Warnings().empty())
        return "font family " + n.name + " is not installed" +
               (font ? " (" + font->Family() + " stands in)" : "");
      return "";
    }
  }
  // Reached only by a value outside the enum, since each case above returns.
  return "";
}

// One test body run once for each kind, so a failure shows at once which sort of name is broken.
class NamedAssetsTest : public ::testing::TestWithParam<NameKind> {};

TEST_P(NamedAssetsTest, EveryNameResolvesAndLoads) {
  const auto names = NamesOf(GetParam());
  // Each kind is named somewhere in the shipped content; none found means the walk no longer sees them.
  ASSERT_FALSE(names.empty());
  // Problems are gathered before anything fails, so one run lists every broken name with the place
  // that uses it.
  std::string problems;
  for (const auto& n : names)
    if (auto p = Problem(n); !p.empty()) problems += "\n  " + n.where + ": " + p;
  EXPECT_TRUE(problems.empty()) << problems;
}

// Gives each run a readable ending, such as "Sprites" instead of "0". The labels must keep the
// enum's order.
std::string KindName(const ::testing::TestParamInfo<NameKind>& info) {
  const char* const names[] = {"Sprites", "AnimationClips", "Sounds", "Templates", "Maps", "Fonts"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, NamedAssetsTest,
                         ::testing::Values(NameKind::Sprite, NameKind::AnimationClip, NameKind::Sound,
                                           NameKind::Template, NameKind::Map, NameKind::Font),
                         KindName);

// The walk itself: a name that is not there is reported, so the checks above can fail.
TEST(NamedAssetsWalkTest, AMissingNameIsReported) {
  // One wrong name for each kind but fonts. Sprites have two cases, because the collection and the
  // sprite inside it are checked by separate steps.
  const Named cases[] = {
      {NameKind::Sprite, "no_such_sprite", "Characters", "probe"},
      {NameKind::Sprite, "player_idle", "NoSuchCollection", "probe"},
      {NameKind::AnimationClip, "no_such_clip", "Characters", "probe"},
      {NameKind::Sound, "Audio/Sfx/no_such_sound", "", "probe"},
      {NameKind::Template, "Friends/NoSuchFriend", "", "probe"},
      {NameKind::Map, "Levels/no_such_level.tmx", "", "probe"},
  };
  for (const auto& c : cases) EXPECT_FALSE(Problem(c).empty()) << c.name;
  // A name that does exist must give no problem; otherwise a Problem that rejected everything
  // would pass the loop above.
  EXPECT_EQ(Problem({NameKind::Template, "Friends/Bunny", "", "probe"}), "");
}

}  // namespace
}  // namespace vel::assets
