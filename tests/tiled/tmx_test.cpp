/*
 * Feeds small maps and tilesets to the TMX parser and checks the resulting TmxMap, then the
 * helpers that answer questions about it. The parser gets the map's text, its path and a callback
 * that reads the tilesets it refers to, so paths inside a file are resolved against that file. An
 * unusable map makes the parse fail, whereas a bad layer or tileset costs at most that part and a
 * warning. The helpers afterwards combine an object with the tile its gid names, to find its type,
 * properties and place.
 */
#include "platform/tiled/tmx.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "tmx_fixture.h"

namespace vel {
namespace {

// Reads through the shared Resources, so what it finds depends on the folders mounted there. Its
// false return tells the parser that the file can't be had.
bool ReadFrom(testing::TempAssets&, const std::string& path, std::string& out) {
  return Resources::ReadText(path, out);
}

TEST(TmxTest, EveryLayerEncodingGivesTheSameTiles) {
  testing::TempAssets a;
  testing::WriteTileset(a);
  // One gid for each cell of the 4 by 3 map. The list has empty cells (0) and a flipped tile,
  // whose flag must come through as part of the gid in each encoding.
  const std::vector<uint32_t> gids = {1, 0, 2, 0, 0, 3, 4, 0, 1 | kTmxFlipH, 2, 0, 4};
  for (const char* enc : {"csv", "base64", "zlib", "gzip", "xml"}) {
    SCOPED_TRACE(enc);
    LogCapture log;
    std::string text = testing::MapXml(4, 3, {{"ground", gids, "", enc}});
    // A new map for each encoding, so that no layer or tileset carries over from the one before.
    TmxMap map;
    ASSERT_TRUE(ParseTmx(
        text, "Levels/m.tmx", [&](auto& p, auto& o) { return ReadFrom(a, p, o); }, map));
    EXPECT_TRUE(log.Warnings().empty());
    ASSERT_EQ(map.tileLayers.size(), 1u);
    EXPECT_EQ(map.tileLayers[0].gids, gids);
    ASSERT_EQ(map.tilesets.size(), 1u);
    // The path is given from the resource root, not as written in the tileset.
    EXPECT_EQ(map.tilesets[0].imagePath, "Levels/t.png");
    EXPECT_EQ(map.tilesets[0].columns, 2);
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.tileWidth, 32);
  }
}

TEST(TmxTest, ObjectsPropertiesAndGroupsAreRead) {
  // The object layer sits inside a group, and the two objects name their type in two ways, by
  // `type` and by `class`.
  std::string extra = R"( <group name="g"><objectgroup id="5" name="Friends">
  <object id="3" name="Bunny" type="Prefabs/Friend" x="64" y="32" width="32" height="32" gid="2">
   <properties><property name="speed" type="float" value="1.5"/><property name="key" type="object" value="4"/></properties>
  </object>
  <object id="4" name="Key" class="Prefabs/Key" x="10" y="20"/>
 </objectgroup></group>
)";
  TmxMap map;
  // The reader refuses every file, so the tileset none.tsx is missing. The parse still succeeds,
  // and the layers and objects are read without it, gid included.
  ASSERT_TRUE(ParseTmx(
      testing::MapXml(2, 2, {{"a", {0, 0, 0, 0}, R"(<property name="physicsLayer" type="int" value="8"/>)"}},
                      extra, "none.tsx"),
      "m.tmx", [](auto&, auto&) { return false; }, map));
  // The group leaves no level of its own: its object layer appears directly in the map's list.
  ASSERT_EQ(map.objectLayers.size(), 1u);
  const auto& objs = map.objectLayers[0].objects;
  ASSERT_EQ(objs.size(), 2u);
  EXPECT_EQ(objs[0].type, "Prefabs/Friend");
  EXPECT_EQ(objs[0].gid, 2u);
  EXPECT_EQ(objs[1].type, "Prefabs/Key");  // Tiled 1.9 writes "class"
  // An object reference keeps the property type "object"; its value is the id of the object meant,
  // here 4, the key.
  EXPECT_EQ(FindProperty(objs[0].properties, "key")->type, "object");
  EXPECT_EQ(FindProperty(map.tileLayers[0].properties, "physicsLayer")->value, "8");
}

TEST(TmxTest, DamagedFilesWarnNamingTheFile) {
  testing::TempAssets a;
  testing::WriteTileset(a);
  a.Write("Levels/broken.tsx", "<tileset name=");
  a.Write("Levels/nopics.tsx", R"(<tileset name="nopics" tilewidth="32" tileheight="32" tilecount="0"/>)");
  a.Write("Levels/onebad.tsx", R"(<tileset name="onebad" tilewidth="32" tileheight="32" tilecount="2">
    <tile id="0"><image source="a.png" width="32" height="32"/></tile><tile id="1"/></tileset>)");
  a.Write("Levels/odd.tsx", R"(<tileset name="odd" tilewidth="32" tileheight="32" objectalignment="middle">
    <tile id="0"><image source="a.png" width="32" height="32"/></tile></tileset>)");
  // The picture is 64 by 64 with tiles of 32, so it holds 2 x 2 = 4 tiles. -1 is no count, 9 is
  // more than the picture holds and x is no number; all three fall back to 4.
  for (const char* count : {"-1", "9", "x"})
    a.Write(std::string("Levels/count") + count + ".tsx",
            std::string(R"(<tileset name="c" tilewidth="32" tileheight="32" columns="2" tilecount=")") +
                count + R"("><image source="t.png" width="64" height="64"/></tileset>)");
  const std::string good = "<data encoding=\"csv\">1,2,3,4</data>";
  // Builds a 2 by 2 map with one layer and one tileset, so a case damages one of them while the
  // other stays good.
  auto map = [](const std::string& layer, const std::string& tileset = "t.tsx") {
    return R"(<map width="2" height="2" tilewidth="32" tileheight="32"><tileset firstgid="1" source=")" +
           tileset + "\"/><layer name=\"L\" width=\"2\" height=\"2\">" + layer + "</layer></map>";
  };
  // What is expected of each text: whether it parses, how many tile layers and tilesets are kept,
  // and a part of the one warning.
  struct Case {
    std::string text;
    bool parses;
    size_t layers, tilesets;
    const char* warning;
  };
  // The first four texts fail as a whole and leave nothing behind. After them come layers with bad
  // data, which are dropped while the tileset stays: "1,2,3" has 3 tiles where 2 x 2 = 4 are
  // needed. In the tileset cases the layer stays, and the tileset is dropped if it can't be read
  // or has no picture at all, but kept if only a tile, its alignment or its count is wrong.
  const Case cases[] = {
      {"<map width=\"2\"", false, 0, 0, "Levels/m.tmx: not a readable map"},
      {"<tileset/>", false, 0, 0, "Levels/m.tmx: not a Tiled map"},
      {"<map width=\"0\" height=\"2\" tilewidth=\"32\" tileheight=\"32\"/>", false, 0, 0,
       "size or tile size"},
      {"<map width=\"100000\" height=\"100000\" tilewidth=\"32\" tileheight=\"32\"/>", false, 0, 0,
       "out of range"},
      {map("<data encoding=\"csv\">1,2,3</data>"), true, 0, 1,
       "Levels/m.tmx: layer \"L\": CSV has 3 tiles, 4 expected"},
      {map("<data encoding=\"csv\">1,2,x,4</data>"), true, 0, 1, "layer \"L\": bad CSV data"},
      {map("<data encoding=\"base64\">AQAA!!</data>"), true, 0, 1, "bad base64 data"},
      {map("<data encoding=\"base64\">AQAAAA==</data>"), true, 0, 1, "data holds 1 tiles, 4 expected"},
      {map("<data encoding=\"base64\" compression=\"zlib\">AQAAAA==</data>"), true, 0, 1,
       "damaged zlib data"},
      {map("<data encoding=\"base64\" compression=\"zstd\">AQAAAA==</data>"), true, 0, 1,
       "\"zstd\" is not supported"},
      {map(good, "missing.tsx"), true, 1, 0, "Levels/m.tmx: tileset Levels/missing.tsx not found"},
      {map(good, "broken.tsx"), true, 1, 0, "Levels/broken.tsx: not a readable tileset"},
      {map(good, "nopics.tsx"), true, 1, 0, "Levels/nopics.tsx: tileset \"nopics\" has no image and no tile"},
      {map(good, "onebad.tsx"), true, 1, 1, "Levels/onebad.tsx: tileset \"onebad\": tile 1 has no picture"},
      {map(good, "odd.tsx"), true, 1, 1, "object alignment \"middle\" is unknown"},
      {map(good, "count-1.tsx"), true, 1, 1,
       "Levels/count-1.tsx: tileset \"c\": tilecount \"-1\" is not a count of tiles; the image's 4 tiles are "
       "used"},
      {map(good, "count9.tsx"), true, 1, 1,
       "tilecount \"9\" is not a count its image holds; the image's 4 tiles"},
      {map(good, "countx.tsx"), true, 1, 1, "tilecount \"x\" is not a count of tiles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    TmxMap out;
    EXPECT_EQ(ParseTmx(
                  c.text, "Levels/m.tmx", [&](auto& p, auto& o) { return ReadFrom(a, p, o); }, out),
              c.parses);
    EXPECT_EQ(out.tileLayers.size(), c.layers);
    EXPECT_EQ(out.tilesets.size(), c.tilesets);
    // Exactly one warning per fault. The ASSERT also guards the index in the message below.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Contains(c.warning)) << log.Warnings()[0];
    // Only the cases using a count*.tsx tileset have this word in their map text.
    if (c.text.find("count") != std::string::npos) {
      ASSERT_EQ(out.tilesets.size(), 1u);
      EXPECT_EQ(out.tilesets[0].tileCount, 4);
      // Tile ids start at 0, so four tiles are 0 to 3 and 4 is the first one outside.
      EXPECT_FALSE(out.tilesets[0].HasTile(4));
    }
  }
}

// A collection of single pictures: each tile keeps its own picture (resolved against the TSX), type and
// properties; a tile object's gid (flip bits and all) finds its tile, and the object's own type and
// properties win over the tile's.
TEST(TmxTest, ImageCollectionsKeepEachTilesPictureTypeAndProperties) {
  testing::TempAssets a;
  testing::WriteTileset(a);
  // The tileset lies one folder deeper than the map, so its "../objects" must lead to
  // Levels/objects. The tiles are written with id 4 before id 1, and the ids have gaps, so a
  // tile's id is neither its position nor bounded by the tile count.
  a.Write("Levels/sub/pics.tsx",
          R"(<tileset name="pics" tilewidth="44" tileheight="56" tilecount="2" columns="0"
    objectalignment="center">
 <tile id="4" class="Friends/Deer">
  <properties><property name="CharacterSettings.isLocked" type="bool" value="true"/>
   <property name="CharacterSettings.Text" value="hello"/></properties>
  <image width="44" height="56" source="../objects/deer.png"/>
 </tile>
 <tile id="1" type="Friends/Owl"><image width="40" height="40" source="../objects/owl.png"/></tile>
</tileset>)");
  // The collection starts at gid 5, so gid 9 is its tile 4, the deer. The flip flag has to be
  // taken off before that subtraction.
  const std::string deer = std::to_string(9 | kTmxFlipH);
  const std::string extra = R"( <tileset firstgid="5" source="sub/pics.tsx"/>
 <objectgroup id="2" name="Objects">
  <object id="1" name="Deer" gid=")" +
                            deer + R"(" x="100" y="50" width="44" height="56">
   <properties><property name="CharacterSettings.Text" value="mine"/></properties>
  </object>
  <object id="2" name="Fox" type="Friends/Fox" gid="6" x="10" y="20" width="40" height="40"/>
 </objectgroup>
)";
  LogCapture log;
  TmxMap map;
  ASSERT_TRUE(ParseTmx(
      testing::MapXml(2, 2, {{"a", {0, 0, 0, 0}, ""}}, extra), "Levels/m.tmx",
      [&](auto& p, auto& o) { return ReadFrom(a, p, o); }, map));
  EXPECT_TRUE(log.Warnings().empty());
  ASSERT_EQ(map.tilesets.size(), 2u);
  const TmxTileset& pics = map.tilesets[1];
  EXPECT_TRUE(pics.IsCollection());
  EXPECT_FALSE(map.tilesets[0].IsCollection());
  EXPECT_EQ(pics.objectAlignment, TmxAlignment::Center);
  ASSERT_EQ(pics.tiles.size(), 2u);
  EXPECT_EQ(pics.tiles[0].id, 1);  // by id
  EXPECT_EQ(pics.tiles[1].imagePath, "Levels/objects/deer.png");
  EXPECT_EQ(pics.tiles[1].imageWidth, 44);
  EXPECT_TRUE(pics.HasTile(4));
  EXPECT_FALSE(pics.HasTile(2));
  // A gid belongs to the last tileset that starts at or below it: 4 lies before the second one's
  // 5, and 9 lies after it.
  EXPECT_EQ(map.TilesetOf(4), 0);
  EXPECT_EQ(map.TilesetOf(9 | kTmxFlipH), 1);
  // Gid 7 falls in the collection's range, but 7 - 5 = 2 is an id it lacks, so the result is null.
  EXPECT_EQ(map.TileOf(7), nullptr);  // id 2: not in the collection
  const auto& objs = map.objectLayers[0].objects;
  ASSERT_EQ(objs.size(), 2u);
  EXPECT_EQ(EffectiveType(map, objs[0]), "Friends/Deer");  // Tiled 1.9's "class" as well
  // Gid 6 is tile 1, whose type is Friends/Owl; the type written on the object itself wins.
  EXPECT_EQ(EffectiveType(map, objs[1]), "Friends/Fox");
  // The tile has two properties and the object one. They share a name, so the result has two
  // entries, not three: the object's Text "mine" replaces "hello", and isLocked comes from the
  // tile.
  auto props = EffectiveProperties(map, objs[0]);
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(FindProperty(props, "CharacterSettings.Text")->value, "mine");
  EXPECT_EQ(FindProperty(props, "CharacterSettings.isLocked")->value, "true");
  EXPECT_TRUE(EffectiveProperties(map, objs[1]).empty());
}

// Where the game puts an object, in map pixels: a point on itself, a rectangle on its centre, a tile
// object on its (x, y) where its tileset says where that is, else on its picture's bottom centre.
TEST(TmxTest, ObjectsAnchorWhereTheirPicturesPivot) {
  TmxMap map;
  // Only the first gids and one alignment are filled in, which is all these anchors need: gid 3
  // falls in the first tileset, with no alignment set, and gid 12 in the second.
  map.tilesets.resize(2);
  map.tilesets[0].firstGid = 1;
  map.tilesets[1].firstGid = 10;
  map.tilesets[1].objectAlignment = TmxAlignment::Bottom;
  struct Case {
    TmxObject object;
    float x, y;
  };
  // The rectangle's centre is 10 + 40 / 2 = 30 and 20 + 10 / 2 = 25. For a tile object y is
  // already the bottom edge, so without an alignment only x moves, to 30, and a flip changes
  // nothing. With the alignment set, (10, 20) is the anchor as it stands.
  const Case cases[] = {
      {{.x = 10, .y = 20}, 10, 20},
      {{.x = 10, .y = 20, .width = 40, .height = 10}, 30, 25},
      {{.x = 10, .y = 20, .width = 40, .height = 10, .gid = 3}, 30, 20},
      {{.x = 10, .y = 20, .width = 40, .height = 10, .gid = 3 | kTmxFlipH}, 30, 20},
      {{.x = 10, .y = 20, .width = 40, .height = 10, .gid = 12}, 10, 20},
  };
  for (const Case& c : cases) {
    TmxPoint at = ObjectAnchor(map, c.object);
    EXPECT_EQ(at.x, c.x) << c.object.gid;
    EXPECT_EQ(at.y, c.y) << c.object.gid;
  }
}

// The name after the last slash is dropped from the first path, then each ".." removes one folder:
// Levels/sub with "../img/t.png" becomes Levels/img/t.png. A "./" adds nothing, and a ".." with no
// folder left to remove is ignored.
TEST(TmxTest, ResourcePathsJoinRelativeToTheFile) {
  EXPECT_EQ(JoinResourcePath("Levels/a.tmx", "tiles.tsx"), "Levels/tiles.tsx");
  EXPECT_EQ(JoinResourcePath("Levels/sub/a.tsx", "../img/t.png"), "Levels/img/t.png");
  EXPECT_EQ(JoinResourcePath("a.tmx", "./t.tsx"), "t.tsx");
  EXPECT_EQ(JoinResourcePath("a.tmx", "../../t.tsx"), "t.tsx");  // never above the root
}

}  // namespace
}  // namespace vel
