// Every shipped level opened and saved again by Tiled (Debian's tiled 1.8, headless from the command
// line) loads the same: the same tiles and the same objects, built in the same places with the same
// settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/component_catalog.h"
#include "app/dump.h"
#include "body/character_settings.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/tiled/tile_map.h"
#include "platform/tiled/tmx.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

bool TiledInstalled() { return std::system("command -v tiled > /dev/null 2>&1") == 0; }

// What the game reads of a map: tiles by layer, tilesets, and each object as the loader sees it.
Json Reading(const std::string& path) {
  std::string text;
  EXPECT_TRUE(Resources::ReadText(path, text)) << path;
  TmxMap map;
  EXPECT_TRUE(ParseTmx(
      text, path, [](auto& p, auto& o) { return Resources::ReadText(p, o); }, map));
  Json j = {{"size", {map.width, map.height, map.tileWidth, map.tileHeight}}};
  for (const TmxTileset& ts : map.tilesets) {
    Json tiles = Json::array();
    for (const TmxTile& t : ts.tiles)
      tiles.push_back({t.id, t.type, t.imagePath, t.imageWidth, t.imageHeight});
    j["tilesets"].push_back(
        {ts.firstGid, ts.name, ts.imagePath, static_cast<int>(ts.objectAlignment), tiles});
  }
  for (const TmxTileLayer& l : map.tileLayers) {
    Json props = Json::object();
    for (const TmxProperty& p : l.properties) props[p.name] = p.value;
    j["layers"].push_back({l.name, l.width, l.height, l.visible, l.gids, props});
  }
  for (const TmxObjectLayer& l : map.objectLayers)
    for (const TmxObject& o : l.objects) {
      Json props = Json::object();  // by name: Tiled writes them sorted
      for (const TmxProperty& p : EffectiveProperties(map, o)) props[p.name] = {p.type, p.value};
      const TmxPoint at = ObjectAnchor(map, o);
      j["objects"].push_back({l.name, o.id, o.name, EffectiveType(map, o), o.gid, at.x, at.y, props});
    }
  return j;
}

// The level as the game builds it: every object's path and place, the friends with their settings.
Json Built(const std::string& path) {
  SceneLoader::ForgetTemplates();
  Time::Reset();
  auto world = std::make_unique<World>();
  GameObject* go = world->CreateObject("TileMap");
  go->AddComponent<TileMap>()->Load(path);
  world->Step(1.0f / 60);
  Json dump = Dump::Build(*world);
  Json friends = dump.value("friends", Json::array());
  for (Json& f : friends) f.erase("instanceId");  // counts on over the run
  // What the map's properties set, and the sprite's facing.
  Json settings = Json::array();
  for (CharacterSettings* c : world->FindObjectsOfType<CharacterSettings>(true)) {
    const Sprite* sprite = c->gameObject()->GetComponent<Sprite>();
    settings.push_back({ObjectPath(c->gameObject()), c->Text, c->thanksText, c->isLocked, c->isTopFeet,
                        c->isKey, c->isPickImmediatly, c->key ? ObjectPath(c->key->gameObject()) : "",
                        c->healthScore, c->point, sprite ? sprite->scale.x : 0});
  }
  world->DestroyAllObjects();
  return {dump["objects"], friends, settings};
}

struct ShippedMap {
  const char* file;   // beside the tilesets in assets/Levels
  size_t characters;  // friends, keys and pick-ups; the star; the exit
};

class LevelRoundTrip : public ::testing::TestWithParam<ShippedMap> {};

TEST_P(LevelRoundTrip, SavedAgainByTiledItLoadsTheSame) {
  const std::string file = GetParam().file;
  if (!TiledInstalled())
    GTEST_SKIP() << "tiled is not installed (Debian: apt-get install tiled); the round trip through "
                    "Tiled is not checked";
  const fs::path dir = fs::temp_directory_path() / ("vel-round-trip-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(VELMIRA_SOURCE_DIR) / "assets" / "Levels", dir / "Levels", fs::copy_options::recursive);
  const std::string cmd = "cd " + (dir / "Levels").string() +
                          " && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + dir.string() +
                          " XDG_CONFIG_HOME=" + dir.string() + " tiled --export-map " + file +
                          " resaved.tmx > " + (dir / "tiled.log").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ASSERT_TRUE(fs::exists(dir / "Levels" / "resaved.tmx"));

  Log::SetConsoleEnabled(false);
  RegisterAllComponents();
  Resources::UnmountAll();
  Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
  Resources::Mount(dir.string());  // searched first: the copied maps, beside their tilesets
  std::string saved;
  ASSERT_TRUE(Resources::ReadText("Levels/resaved.tmx", saved));
  EXPECT_NE(saved.find("tiledversion=\"1.8"), std::string::npos);  // Tiled's own writing

  LogCapture log;
  const Json before = Reading("Levels/" + file), after = Reading("Levels/resaved.tmx");
  EXPECT_EQ(before["layers"], after["layers"]);
  EXPECT_EQ(before["tilesets"], after["tilesets"]);
  ASSERT_EQ(before["objects"].size(), after["objects"].size());
  for (size_t i = 0; i < before["objects"].size(); ++i)
    EXPECT_EQ(before["objects"][i], after["objects"][i]) << i;
  EXPECT_EQ(before, after);

  const Json builtBefore = Built("Levels/" + file), builtAfter = Built("Levels/resaved.tmx");
  EXPECT_GT(builtBefore[0].size(), 20u);  // the map's objects and their children
  EXPECT_EQ(builtBefore[2].size(), GetParam().characters);
  EXPECT_EQ(builtBefore, builtAfter) << Json::diff(builtBefore, builtAfter).dump();
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
  Resources::UnmountAll();
  fs::remove_all(dir);
}

// Every map the game ships: the winter valley (14 friends, keys and pick-ups), the frozen lake (12) and the
// night forest (13), each with the star and the exit.
INSTANTIATE_TEST_SUITE_P(ShippedMaps, LevelRoundTrip,
                         ::testing::Values(ShippedMap{"winter.tmx", 16}, ShippedMap{"lake.tmx", 14},
                                           ShippedMap{"forest.tmx", 15}),
                         [](const auto& info) {
                           const std::string file = info.param.file;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
}  // namespace vel
