// Every shipped asset, read by the loader the game itself uses, loads without a single warning line.
#include <gtest/gtest.h>

#include "asset_files.h"
#include "l10n/localization.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/tiled/tmx.h"
#include "platform/video/sprite_collection.h"
#include "platform/video/texture.h"
#include "platform/video/video.h"

namespace vel::assets {
namespace {

// Puts each warning on an indented line of its own for the failure message; the text is empty when
// there were none.
std::string WarningsText(const LogCapture& log) {
  std::string all;
  for (const auto& w : log.Warnings()) all += "\n  " + w;
  return all;
}

// Handed to ParseTmx as its way to fetch the files a map refers to, so external tilesets come from
// the mounted resources.
bool ReadResource(const std::string& path, std::string& out) { return Resources::ReadText(path, out); }

TEST(AssetLoadersTest, EverySpriteCollectionLoadsWithItsPicture) {
  const auto files = FilesUnder("Prefabs/SpriteCollections", ".json");
  // With no files the loop below would pass without checking anything.
  ASSERT_FALSE(files.empty());
  // Collections kept from earlier tests are dropped, so loading and its warnings happen inside the
  // captures below.
  SpriteCollections::Clear();
  for (const auto& path : files) {
    SCOPED_TRACE(path);
    // A new capture for each file, so a warning is reported under the path in the trace.
    LogCapture log;
    const SpriteCollection* c = SpriteCollections::Get(path);
    // An ASSERT ends the whole test, later files included. It is kept for pointers that the
    // following lines dereference.
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->sprites.empty());
    ASSERT_NE(c->texture, nullptr);
    // A texture that could not be read is still an object, so the null check alone would not
    // notice it.
    EXPECT_FALSE(c->texture->Missing());
    for (const auto& s : c->sprites) {
      // The sprite's far edge may touch the picture's edge but not pass it: in a picture 128 wide,
      // x 96 with w 32 ends at 128 and passes, while x 97 fails.
      EXPECT_LE(s.x + s.w, c->texture->Width()) << s.name;
      EXPECT_LE(s.y + s.h, c->texture->Height()) << s.name;
    }
    EXPECT_TRUE(log.Warnings().empty()) << WarningsText(log);
  }
}

TEST(AssetLoadersTest, EveryLevelMapLoadsWithItsTilesets) {
  const auto files = FilesUnder("Levels", ".tmx");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path);
    LogCapture log;
    std::string text;
    ASSERT_TRUE(Resources::ReadText(path, text));
    TmxMap map;
    ASSERT_TRUE(ParseTmx(text, path, ReadResource, map));
    EXPECT_GT(map.width * map.height, 0);
    ASSERT_FALSE(map.tilesets.empty());
    for (const auto& ts : map.tilesets)
      if (!ts.IsCollection()) {
        // Only tilesets cut from one image have a picture of their own; in a collection the
        // pictures belong to the tiles.
        EXPECT_FALSE(TextureCache::Load(ts.imagePath)->Missing()) << ts.imagePath;
      }
    EXPECT_TRUE(log.Warnings().empty()) << WarningsText(log);
  }
}

// A tileset file is only ever read through a map, so each one is read through a map of one tile.
TEST(AssetLoadersTest, EveryTilesetLoadsWithItsPicture) {
  const auto files = FilesUnder("Levels", ".tsx");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path);
    const std::string name = path.substr(path.rfind('/') + 1);
    // "Levels/ground.tsx", for example, gives the name "ground.tsx" and the probe
    // "Levels/probe.tmx". No probe file is written: its path gives the parser the folder in which
    // to look for the tileset.
    const std::string probe = path.substr(0, path.rfind('/') + 1) + "probe.tmx";
    // The map's single cell holds 1, which is the tileset's first tile because firstgid is 1 too.
    const std::string tmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="1" height="1" tilewidth="32" tileheight="32" infinite="0">
 <tileset firstgid="1" source=")" +
                            name + R"("/>
 <layer id="1" name="Ground" width="1" height="1"><data encoding="csv">1</data></layer>
</map>)";
    LogCapture log;
    TmxMap map;
    ASSERT_TRUE(ParseTmx(tmx, probe, ReadResource, map));
    ASSERT_EQ(map.tilesets.size(), 1u);
    const TmxTileset& ts = map.tilesets[0];
    EXPECT_GT(ts.tileCount, 0);
    EXPECT_GT(ts.columns, 0);
    // One image cut into tiles, or a collection of pictures, one a tile (every one of them there).
    struct Picture {
      std::string path;
      int width, height;
    };
    std::vector<Picture> pictures;
    if (ts.IsCollection()) {
      // A declared count that differs from the tiles listed would mean that some tile has no
      // entry.
      EXPECT_EQ(static_cast<int>(ts.tiles.size()), ts.tileCount);
      for (const TmxTile& tile : ts.tiles)
        pictures.push_back({tile.imagePath, tile.imageWidth, tile.imageHeight});
    } else {
      // Both forms end up in one list, so the size checks below serve a single image and a
      // collection alike.
      pictures.push_back({ts.imagePath, ts.imageWidth, ts.imageHeight});
    }
    for (const Picture& p : pictures) {
      const Texture* picture = TextureCache::Load(p.path);
      EXPECT_FALSE(picture->Missing()) << p.path;
      // The size written in the tileset must be the picture's real one. A picture resized without
      // updating the tileset would load, yet its tiles would be cut in the wrong places.
      EXPECT_EQ(picture->Width(), p.width) << p.path;
      EXPECT_EQ(picture->Height(), p.height) << p.path;
    }
    EXPECT_TRUE(log.Warnings().empty()) << WarningsText(log);
  }
}

TEST(AssetLoadersTest, EverySoundAndTuneDecodes) {
  auto files = FilesUnder("Audio", ".ogg");
  const auto wavs = FilesUnder("Audio", ".wav");
  files.insert(files.end(), wavs.begin(), wavs.end());
  ASSERT_FALSE(files.empty());
  AudioClip::ClearCache();
  for (const auto& path : files) {
    SCOPED_TRACE(path);
    LogCapture log;
    // Clips are asked for without their extension, so "Audio/Sfx/jump.ogg" is loaded as
    // "Audio/Sfx/jump".
    auto clip = AudioClip::Load(path.substr(0, path.rfind('.')));
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->Chunk(), nullptr);
    // A clip that fails to load is still returned, as a silent one, so the null check above does
    // not prove that it decoded.
    EXPECT_FALSE(clip->IsSilent());
    EXPECT_GT(clip->Length(), 0.05f);
    EXPECT_TRUE(log.Warnings().empty()) << WarningsText(log);
  }
}

TEST(AssetLoadersTest, TheTextTableLoadsForEveryLanguage) {
  LogCapture log;
  Localization::SetServices(PlatformLocalizationServices());
  // Reset comes before Init so that the table is read anew inside this capture, even if an earlier
  // test had loaded it.
  Localization::Reset();
  Localization::Init(true);
  ASSERT_TRUE(Localization::translations.has_value());
  for (const auto& language : Localization::availableLanguages) {
    auto it = Localization::translations->find(language);
    // Each language offered must have a table, and the next line wants at least one text in it.
    ASSERT_NE(it, Localization::translations->end());
    EXPECT_FALSE(it->second.empty());
  }
  EXPECT_TRUE(log.Warnings().empty()) << WarningsText(log);
  // Leaves no loaded table behind for the tests that follow.
  Localization::Reset();
}

// Scenes, templates and maps are built in a real world and run for a few frames with the picture and the
// sound open, so that what the components load and look up when they start up is read too.
enum class Kind { Scene, Template, Map };

// One second of game time: every start-up, first frame moment and physics step has run.
constexpr int kFrames = 60;

// Turns one file into live objects in the given world; false means that nothing usable was built.
bool Build(World& world, Kind kind, const std::string& path) {
  switch (kind) {
    case Kind::Scene:
      return world.LoadScene(path);
    case Kind::Template:
      // Templates are named without their extension, so the ".json" is cut off first.
      return SceneLoader::Instantiate(world, path.substr(0, path.rfind('.')), nullptr) != nullptr;
    case Kind::Map: {
      LoadContext ctx;
      ctx.file = path;
      ctx.world = &world;
      // A map is not an object description, so it is wrapped in one: a single "Level" object whose
      // TileMap component names the map.
      const Json level = {{"name", "Level"}, {"components", {{{"type", "TileMap"}, {"map", path}}}}};
      // The building flag covers just the construction. It is cleared before Finish, which gets
      // the new object as the root to complete.
      world.SetBuilding(true);
      GameObject* go = SceneLoader::BuildObject(world, level, nullptr, ctx);
      world.SetBuilding(false);
      SceneLoader::Finish(ctx, {go});
      return go != nullptr;
    }
  }
  return false;
}

// Empties the three caches first, so the file and all it names are loaded afresh and their
// warnings land in this capture. A failed ASSERT in here leaves only this function, and the
// caller's loop goes on with the next file.
void BuildAndRun(Kind kind, const std::string& path) {
  SCOPED_TRACE(path);
  SpriteCollections::Clear();
  AudioClip::ClearCache();
  SceneLoader::ForgetTemplates();
  LogCapture log;
  {
    // The world lives in an inner block so that it is gone before the warnings are checked; what
    // teardown logs therefore counts as well.
    World world;
    Video::Attach(world);
    ASSERT_TRUE(Build(world, kind, path));
    EXPECT_GT(world.ObjectCount(), 0u);
    for (int frame = 0; frame < kFrames; ++frame) world.Step(1.0f / 60.0f);
    // Video lets go of the world while it still exists; the end of this block destroys it.
    Video::Detach();
    world.DestroyAllObjects();
  }
  EXPECT_TRUE(log.Warnings().empty()) << WarningsText(log);
}

// Maps are also built on their own, with their colliders and objects, whether or not a scene names them yet.
TEST(AssetLoadersTest, EveryLevelMapBuildsAndRuns) {
  const auto files = FilesUnder("Levels", ".tmx");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) BuildAndRun(Kind::Map, path);
}

TEST(AssetLoadersTest, EverySceneBuildsAndRuns) {
  const auto files = SceneFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) BuildAndRun(Kind::Scene, path);
}

TEST(AssetLoadersTest, EveryTemplateBuildsAndRuns) {
  const auto files = TemplateFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) BuildAndRun(Kind::Template, path);
}

}  // namespace
}  // namespace vel::assets
