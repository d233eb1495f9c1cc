/*
 * Loads small maps through TileMap and checks what they become in the world: static or trigger
 * boxes, objects built from templates, drawn chunks and warnings. A test writes its tilesets,
 * pictures and templates to temporary assets first, then calls the fixture's Load, which writes
 * the map file and builds it under an object named "Map". Log captures are opened before loading,
 * since the number of warnings is part of what is checked. Expected places follow from 16 map
 * pixels to a world unit and from y pointing down in the map but up in the world.
 */
#include "platform/tiled/tile_map.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/physics.h"
#include "platform/core/scene_loader.h"
#include "platform/tiled/register_components.h"
#include "platform/video/draw_list.h"
#include "platform/video/render_system.h"
#include "platform/video/renderable.h"
#include "platform/video/sprite.h"
#include "tmx_fixture.h"

namespace vel {
namespace {

// A component with a count and an object reference, to receive Tiled properties.
class Holder : public Component {
 public:
  // The 0 here is what an object shows when neither its template nor the map sets a count.
  int count = 0;
  Ref<GameObject> target;
  // Starts at -1 so that a creation step that never ran differs from one that saw a count of 0.
  int countAtCreation = -1;
  // These names are the ones map properties are matched against, either with the component
  // ("Holder.count") or alone ("target").
  static void Fields(FieldTable<Holder>& t) {
    t.Add("count", &Holder::count);
    t.Add("target", &Holder::target);
  }
  // Keeps the value seen at this moment, which shows whether the map's properties were applied
  // before or after creation.
  void OnCreate() override { countAtCreation = count; }
};

class TileMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Instance().Add<BoxCollider>();
    ComponentRegistry::Instance().Add<Holder>();
    RegisterTiledComponents();
    // Tests write different templates to the same path, Prefabs/TestThing.json, so one remembered
    // from an earlier test must not be used again.
    SceneLoader::ForgetTemplates();
  }
  // Returns the TileMap whether or not loading succeeded; it belongs to the world and is gone once
  // its "Map" object is destroyed.
  TileMap* Load(const std::string& text, Vector3 pos = {0, 0, 0}, int partition = 16) {
    assets.Write("Levels/m.tmx", text);
    GameObject* go = cw.world.CreateObject("Map");
    // The object is placed before the map is loaded, so that colliders and objects are built where
    // the test expects them.
    go->transform()->SetPosition(pos);
    auto* m = go->AddComponent<TileMap>();
    // Has to be set before Load, which cuts the map into chunks of this many tiles a side. At the
    // default of 16 the small maps here fit in one chunk.
    m->partitionSizeX = m->partitionSizeY = partition;
    m->Load("Levels/m.tmx");
    return m;
  }
  // Declared before the world, so it is destroyed after it: the files outlast the objects built
  // from them.
  testing::TempAssets assets;
  testing::CameraWorld cw;
  const std::string physics8 = R"(<property name="physicsLayer" type="int" value="8"/>)";
};

// Turns a drawing into the cell values of a tile layer, top row first: '#' is tile 2 and other
// characters are 0, an empty cell.
std::vector<uint32_t> Rows(const std::vector<std::string>& rows) {
  std::vector<uint32_t> g;
  for (auto& r : rows)
    for (char c : r) g.push_back(c == '#' ? 2 : 0);
  return g;
}

TEST_F(TileMapTest, SolidTilesBecomeFewStaticBoxesOnTheLayersPhysicsLayer) {
  testing::WriteTileset(assets);
  LogCapture log;
  TileMap* m =
      Load(testing::MapXml(6, 4, {{"ground", Rows({"......", "..##..", "######", "######"}), physics8}}),
           {10, 20, 0});
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_EQ(m->Width(), 6);
  EXPECT_EQ(m->Height(), 4);
  EXPECT_EQ(m->TileSize(), Vector2(2, 2));  // 32 px tiles
  // A 32 px tile is 2 units wide, so 6 by 4 tiles make 12 by 8 units, with the lower left corner
  // at the object's position.
  EXPECT_EQ(m->WorldRect(), (Rect{10, 20, 12, 8}));
  // Two tiles in the second row and six in each of the two below.
  EXPECT_EQ(m->SolidTileCount(), 14);
  // Not the smallest number possible: a 2 by 1 box on a 6 by 2 one would cover the same tiles. The
  // 3 fixes how the merging splits this shape, so a change to the merging may change it.
  EXPECT_EQ(m->ColliderCount(), 3);
  std::vector<BoxCollider*> boxes = cw.world.FindObjectsOfType<BoxCollider>();
  ASSERT_EQ(boxes.size(), 3u);
  for (BoxCollider* b : boxes) {
    EXPECT_TRUE(b->isStatic);
    EXPECT_EQ(b->gameObject()->Layer(), 8);
  }
  // A ray down through the third column lands on top of the raised block; the first column on the floor.
  RaycastHit hit = Physics::Raycast(cw.world, {15, 40, 0}, {0, -1, 0}, 100, Physics::LayerBit(8));
  ASSERT_NE(hit.collider, nullptr);
  // The map's bottom is at y 20 and x 15 lies in the third column, where three rows of 2 units are
  // solid: 20 + 6 = 26.
  EXPECT_NEAR(hit.point.y, 26, 1e-4);
  hit = Physics::Raycast(cw.world, {11, 40, 0}, {0, -1, 0}, 100, Physics::LayerBit(8));
  ASSERT_NE(hit.collider, nullptr);
  // Two solid rows here: 20 + 4 = 24.
  EXPECT_NEAR(hit.point.y, 24, 1e-4);
  // The same ray asking for layer 3 passes through, so the boxes are found by the layer the map
  // gave them.
  EXPECT_EQ(Physics::Raycast(cw.world, {11, 40, 0}, {0, -1, 0}, 100, Physics::LayerBit(3)).collider, nullptr);
  // Loading again replaces the colliders instead of adding to them.
  m->Load("Levels/m.tmx");
  EXPECT_EQ(cw.world.FindObjectsOfType<BoxCollider>().size(), 3u);
}

// The water covers the ground row, yet the two do not merge: tiles are joined within their own
// layer, giving one 4 by 2 trigger and one 4 by 1 solid box.
TEST_F(TileMapTest, TriggerLayersGiveTriggerVolumes) {
  testing::WriteTileset(assets);
  const std::string water = physics8 + R"(<property name="trigger" type="bool" value="true"/>)";
  TileMap* m = Load(testing::MapXml(
      4, 2, {{"water", Rows({"####", "####"}), water}, {"ground", Rows({"....", "####"}), physics8}}));
  EXPECT_EQ(m->ColliderCount(), 2);
  int triggers = 0;
  for (BoxCollider* b : cw.world.FindObjectsOfType<BoxCollider>()) triggers += b->isTrigger;
  EXPECT_EQ(triggers, 1);
}

// A value of -1 is the way to say that a layer is meant for drawing alone. A missing property and
// one that is not a number have the same effect but are reported.
TEST_F(TileMapTest, LayersWithoutAPhysicsLayerAreDrawnOnlyAndSaySo) {
  testing::WriteTileset(assets);
  LogCapture log;
  TileMap* m =
      Load(testing::MapXml(2, 2,
                           {{"decor", {1, 1, 1, 1}, ""},
                            {"sky", {1, 0, 0, 0}, R"(<property name="physicsLayer" type="int" value="-1"/>)"},
                            {"odd", {1, 0, 0, 0}, R"(<property name="physicsLayer" value="ground"/>)"}}));
  EXPECT_EQ(m->ColliderCount(), 0);
  // From "decor" and "odd"; "sky" states its -1 and stays silent.
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_TRUE(log.Contains("Levels/m.tmx: layer \"decor\" has no \"physicsLayer\" property"));
  EXPECT_TRUE(log.Contains("layer \"odd\": \"physicsLayer\" = \"ground\" is not a layer number"));
  // The three layers share one chunk, since chunks divide the map by area and not by layer.
  EXPECT_EQ(m->ChunkCount(), 1);
}

TEST_F(TileMapTest, AMissingTilesetImageWarnsAndDrawsPlaceholders) {
  testing::WriteTileset(assets, "Levels", false);
  LogCapture log;
  TileMap* m = Load(testing::MapXml(2, 2, {{"ground", {1, 2, 3, 4}, physics8}}));
  // One warning for the picture, although four tiles use it.
  EXPECT_EQ(log.Count("Levels/t.png: picture not found"), 1u);
  EXPECT_EQ(m->ChunkCount(), 1);
  // Colliders come from the cell values and not from the picture, so the four tiles still merge
  // into one box.
  EXPECT_EQ(m->ColliderCount(), 1);
}

TEST_F(TileMapTest, AMissingOrDamagedMapLeavesAnEmptyMap) {
  LogCapture log;
  GameObject* go = cw.world.CreateObject("Map");
  auto* m = go->AddComponent<TileMap>();
  EXPECT_FALSE(m->Load("Levels/none.tmx"));
  EXPECT_TRUE(log.Contains("Levels/none.tmx: map not found"));
  // The text breaks off inside a tag, so the file is found but cannot be parsed, unlike the
  // missing one above.
  assets.Write("Levels/bad.tmx", "<map><layer");
  EXPECT_FALSE(m->Load("Levels/bad.tmx"));
  EXPECT_TRUE(log.Contains("Levels/bad.tmx: not a readable map"));
  EXPECT_EQ(m->Width(), 0);
  EXPECT_EQ(m->ChunkCount(), 0);
}

// Object 1 covers the ways a property can name a field, object 2 has no type, and object 5 is a
// tile object with a type but no name.
TEST_F(TileMapTest, ObjectLayersBuildTemplatesWithTheirPropertiesAsFields) {
  testing::WriteTileset(assets);
  assets.Write("Prefabs/TestThing.json", R"({"name": "Thing", "position": [0, 0, 3],
    "components": [{"type": "BoxCollider"}, {"type": "Holder"}]})");
  std::string objects = R"( <objectgroup id="3" name="Things">
  <object id="1" name="Bunny" type="Prefabs/TestThing" x="64" y="64">
   <properties>
    <property name="isTrigger" type="bool" value="true"/>
    <property name="BoxCollider.size" value="[1, 2, 3]"/>
    <property name="Holder.count" type="int" value="3"/>
    <property name="target" type="object" value="2"/>
    <property name="nothing" value="x"/>
   </properties>
  </object>
  <object id="2" name="PosForStart" x="16" y="128"/>
  <object id="5" type="TestThing" x="0" y="64" width="32" height="32" gid="1"/>
 </objectgroup>
)";
  LogCapture log;
  TileMap* m = Load(
      testing::MapXml(6, 4, {{"ground", Rows({"......", "......", "......", "######"}), physics8}}, objects),
      {100, 0, 0});
  ASSERT_EQ(m->BuiltObjects().size(), 3u);
  GameObject* bunny = cw.world.Find("Map/Things/Bunny");
  GameObject* start = cw.world.Find("Map/Things/PosForStart");
  ASSERT_NE(bunny, nullptr);
  ASSERT_NE(start, nullptr);
  // The map is 4 * 32 = 128 px high. x is 100 + 64 / 16 = 104 and y is (128 - 64) / 16 = 4.
  EXPECT_EQ(bunny->transform()->Position(), Vector3(104, 4, 3));  // template z kept
  // A plain object has no template to take a z from, so it stays at 0; x is 100 + 16 / 16 and y is
  // (128 - 128) / 16.
  EXPECT_EQ(start->transform()->Position(), Vector3(101, 0, 0));
  auto* box = bunny->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger);
  // The property is plain text in the map; a text that reads as a JSON array can fill a vector
  // field.
  EXPECT_EQ(box->size, Vector3(1, 2, 3));
  auto* holder = bunny->GetComponent<Holder>();
  EXPECT_EQ(holder->count, 3);
  EXPECT_EQ(holder->countAtCreation, 3);  // fields are in place before the object is created
  // The reference is by object id and points to an object written later in the file, so it cannot
  // depend on the order of the objects.
  EXPECT_EQ(holder->target.Get(), start);
  // A tile object stands on its bottom edge; a bare type is looked up under Prefabs/.
  GameObject* third = m->BuiltObjects()[2];
  // Without a name of its own the object is called after its type, not after the "Thing" inside
  // the template.
  EXPECT_EQ(third->name, "TestThing");
  // (x, y) is the tile's bottom left corner and the object goes to the bottom centre: x is 100 +
  // (0 + 32 / 2) / 16 = 101 and y is (128 - 64) / 16 = 4.
  EXPECT_EQ(third->transform()->Position(), Vector3(101, 4, 3));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_TRUE(log.Contains("property \"nothing\" names no field"));
}

// A property whose value does not fit its field is one warning naming the map, the object and the
// field; the field keeps what the template gave it.
TEST_F(TileMapTest, PropertiesThatDoNotFitTheirFieldWarnAndKeepTheTemplatesValue) {
  testing::WriteTileset(assets);
  // The template's count of 4 differs from the class default of 0, so a field that was reset can
  // be told from one that was kept.
  assets.Write("Prefabs/TestThing.json", R"({"name": "Thing",
    "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Holder", "count": 4}]})");
  struct Case {
    std::string property;
    const char* problem;
  };
  // 4294967296 is 2 to the power 32, which would wrap to 0 if it were cut to 32 bits. 1e39 fits a
  // double but not a float, so it parses and then fails the field's range, while 1e999 is too
  // large even for a double. A property without a type is text, so "3" is refused for a whole
  // number.
  const Case cases[] = {
      {R"(<property name="Holder.count" type="int" value="99999999999999999999"/>)", "number out of range"},
      {R"(<property name="Holder.count" type="int" value="4294967296"/>)", "number out of range"},
      {R"(<property name="Holder.count" type="float" value="inf"/>)", "number out of range: inf"},
      {R"(<property name="Holder.count" type="float" value="nan"/>)", "number out of range: nan"},
      {R"(<property name="Holder.count" type="float" value="2.5"/>)", "not a whole number"},
      {R"(<property name="Holder.count" type="int" value="three"/>)", "wrong type: \"three\""},
      {R"(<property name="Holder.count" value="3"/>)", "wrong type: \"3\""},
      {R"(<property name="BoxCollider.size" value="[1, 1e39, 1]"/>)", "number out of range"},
      {R"(<property name="BoxCollider.size" value="[1, 1e999, 1]"/>)", "wrong type"},  // not JSON: text
      {R"(<property name="BoxCollider.size" type="float" value="1e39"/>)", "wrong type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    std::string objects = R"( <objectgroup id="3" name="Things">
  <object id="1" name="Bunny" type="Prefabs/TestThing" x="64" y="64"><properties>)" +
                          c.property + R"(</properties></object>
 </objectgroup>
)";
    // A new capture for each case, so that the count below belongs to this case alone.
    LogCapture log;
    TileMap* m = Load(testing::MapXml(
        6, 4, {{"ground", Rows({"......", "......", "......", "######"}), physics8}}, objects));
    GameObject* bunny = cw.world.Find("Map/Things/Bunny");
    ASSERT_NE(bunny, nullptr);
    EXPECT_EQ(bunny->GetComponent<Holder>()->count, 4);
    // One bad number refuses the whole vector: the first and last are not taken over either.
    EXPECT_EQ(bunny->GetComponent<BoxCollider>()->size, Vector3(1, 1, 1));
    ASSERT_EQ(log.Warnings().size(), 1u);
    const std::string w = log.Warnings()[0];
    // rfind with position 0 matches at the very start or not at all, so this asks whether the
    // warning begins with the map's path.
    EXPECT_EQ(w.rfind("Levels/m.tmx", 0), 0u) << w;
    EXPECT_NE(w.find("object \"Map/Things/Bunny\""), std::string::npos) << w;
    EXPECT_NE(w.find(c.problem), std::string::npos) << w;
    // The next case builds another "Map" in the same world, and a lookup by path could otherwise
    // find this case's Bunny.
    cw.world.DestroyImmediate(m->gameObject());
  }
}

// Two image collections (one picture a tile): the tiles' types and properties are the defaults of
// the tile objects that show them, and the tileset's alignment says where on the picture the object's
// (x, y) lies, which is where the game puts it. With no alignment Tiled puts (x, y) at the picture's
// bottom left and the game stands the object on the bottom centre.
TEST_F(TileMapTest, TileObjectsOfImageCollectionsStandAtTheirAlignmentPoint) {
  testing::WriteTileset(assets);
  testing::WriteTestAtlas(assets);
  assets.Png("Levels/pics/tall.png", 32, 48, {{0, 0, 32, 48, 0xff0000ff}});
  assets.Png("Levels/pics/ball.png", 16, 16, {{0, 0, 16, 16, 0x00ff00ff}});
  // Tile ids in a collection may have gaps. With the first gid 5, tiles 0 and 3 become gids 5 and
  // 8, so the next tileset starts at 9 although this one holds two tiles.
  assets.Write("Levels/standing.tsx", R"(<tileset name="standing" tilewidth="32" tileheight="48" tilecount="2"
    columns="0" objectalignment="bottom">
 <tile id="0" type="TestThing"><properties><property name="Holder.count" type="int" value="2"/></properties>
  <image width="32" height="48" source="pics/tall.png"/></tile>
 <tile id="3"><image width="32" height="48" source="pics/tall.png"/></tile>
</tileset>)");
  assets.Write("Levels/floating.tsx", R"(<tileset name="floating" tilewidth="16" tileheight="16" tilecount="1"
    columns="0" objectalignment="center">
 <tile id="0" type="TestThing"><image width="16" height="16" source="pics/ball.png"/></tile>
</tileset>)");
  assets.Write("Levels/plain.tsx",
               R"(<tileset name="plain" tilewidth="16" tileheight="16" tilecount="1" columns="0">
 <tile id="0" type="TestThing"><image width="16" height="16" source="pics/ball.png"/></tile>
</tileset>)");
  assets.Write("Prefabs/TestThing.json", R"({"name": "Thing", "position": [0, 0, 3],
    "components": [{"type": "Sprite", "collection": "Test", "spriteName": "red"}, {"type": "Holder"}]})");
  // TMX keeps the flips in the top bits of the gid, so a mirrored tile 5 is written as one large
  // decimal number. The flag has to be taken off before the tile is looked up.
  const std::string flipH = std::to_string(kTmxFlipH | 5);
  const std::string objects = R"( <tileset firstgid="5" source="standing.tsx"/>
 <tileset firstgid="9" source="floating.tsx"/>
 <tileset firstgid="10" source="plain.tsx"/>
 <objectgroup id="3" name="Things">
  <object id="1" name="Stander" gid="5" x="64" y="96" width="32" height="48"/>
  <object id="2" name="Counted" gid="5" x="32" y="96" width="32" height="48">
   <properties><property name="Holder.count" type="int" value="7"/></properties>
  </object>
  <object id="3" name="Mirrored" gid=")" +
                              flipH + R"(" x="96" y="96" width="32" height="48"/>
  <object id="4" name="Floater" gid="9" x="40" y="24" width="16" height="16"/>
  <object id="5" name="Plain" gid="10" x="16" y="64" width="16" height="16"/>
  <object id="6" name="Marker" gid="8" x="80" y="64" width="32" height="48"/>
 </objectgroup>
)";
  LogCapture log;
  TileMap* m = Load(
      testing::MapXml(6, 4, {{"ground", Rows({"......", "......", "......", "######"}), physics8}}, objects));
  // The text after << is evaluated when the check fails, and then there is at least one warning to
  // index.
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
  struct Case {
    const char* path;
    Vector3 position;  // map 128 px high, 16 px a unit
    int count;         // -1: no Holder (a plain object)
    float spriteScaleX;
  };
  // Stander's (x, y) is already the bottom centre: 64 / 16 = 4 and (128 - 96) / 16 = 2. Floater's
  // is the picture's centre: 40 / 16 = 2.5 and (128 - 24) / 16 = 6.5. Plain's is the bottom left,
  // so half the width is added first: (16 + 8) / 16 = 1.5.
  const Case cases[] = {
      {"Map/Things/Stander", {4, 2, 3}, 2, 1},    // the tile's type and property
      {"Map/Things/Counted", {2, 2, 3}, 7, 1},    // the object's own property wins
      {"Map/Things/Mirrored", {6, 2, 3}, 2, -1},  // flipped left to right: the sprite mirrored
      {"Map/Things/Floater", {2.5f, 6.5f, 3}, 0, 1},
      {"Map/Things/Plain", {1.5f, 4, 3}, 0, 1},  // no alignment: the bottom centre
      {"Map/Things/Marker", {5, 4, 0}, -1, 1},   // a tile without a type: a plain object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* go = cw.world.Find(c.path);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->Position(), c.position);
    auto* holder = go->GetComponent<Holder>();
    EXPECT_EQ(holder ? holder->count : -1, c.count);
    // Marker has no sprite, so its scale in the table is not compared.
    if (auto* sprite = go->GetComponent<Sprite>()) {
      EXPECT_EQ(sprite->scale.x, c.spriteScaleX);
    }
  }
  // The pictures are Tiled's; the game draws the templates, so the map's own drawing holds only tiles.
  EXPECT_EQ(m->ChunkCount(), 1);
}

// A tile layer may show a collection's tiles: each is drawn from its own picture at its own size,
// standing on its cell's bottom-left corner.
TEST_F(TileMapTest, CollectionTilesInATileLayerAreDrawnFromTheirOwnPictures) {
  testing::WriteTileset(assets);
  assets.Png("Levels/pics/tall.png", 32, 64, {{0, 0, 32, 64, 0xff0000ff}});
  assets.Write("Levels/pics.tsx",
               R"(<tileset name="pics" tilewidth="32" tileheight="64" tilecount="1" columns="0">
 <tile id="2"><image width="32" height="64" source="pics/tall.png"/></tile>
</tileset>)");
  LogCapture log;
  // The 7 is tile 2 of the second tileset, 5 + 2, in the last cell: the right column of the bottom
  // row.
  TileMap* m =
      Load(testing::MapXml(2, 2, {{"decor", {0, 0, 0, 7}, R"(<property name="physicsLayer" value="-1"/>)"}},
                           R"( <tileset firstgid="5" source="pics.tsx"/>
)"));
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
  std::vector<Renderable*> seen;
  cw.camera->transform()->SetPosition({2, 2, -50});
  RenderSystem::Collect(cw.world, *cw.camera, seen);
  ASSERT_EQ(seen.size(), 1u);
  DrawList list;
  list.Begin(cw.camera->ViewRect(), 64, 64);
  seen[0]->Draw(list);
  // Four corners make one quad, so nothing is drawn for the three empty cells.
  ASSERT_EQ(list.Vertices().size(), 4u);
  // One number fills both components. The limits start far outside the view on the wrong sides, so
  // the first corner replaces them.
  Vector2 lo{1e9f}, hi{-1e9f};
  for (auto& v : list.Vertices()) {
    lo = glm::min(lo, Vector2(v.x, v.y));
    hi = glm::max(hi, Vector2(v.x, v.y));
  }
  // Column 1 of the bottom row, two cells high: x 2..4, y 0..4 in the world; the view shows 0..4 in
  // 64 px, top down.
  EXPECT_EQ(lo, Vector2(32, 0));
  // 4 units fill 64 px, so x 2 to 4 becomes 32 to 64, and the tile's height of 4 units spans the
  // full view.
  EXPECT_EQ(hi, Vector2(64, 64));
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].texture->Height(), 64);  // the tile's own picture
  // The tileset names the picture relative to its own file, and the loaded path is relative to the
  // assets. Index 1 is this tileset; the map's usual one comes first.
  EXPECT_EQ(m->Data().tilesets[1].tiles[0].imagePath, "Levels/pics/tall.png");
}

// A map with one fault: one warning that names the object and the fault; every other object is built
// with its settings, and references to the faulty one do not add a second warning.
TEST_F(TileMapTest, AFaultyObjectGivesOneWarningNamingItAndTheRestIsBuilt) {
  testing::WriteTileset(assets);
  assets.Write("Prefabs/TestThing.json", R"({"name": "Thing", "components": [{"type": "Holder"}]})");
  // The keeper waits for object 2 (its key), as a locked friend waits for its key.
  auto keeper = [](const std::string& key) {
    // The id is put in as text, so a case can point the keeper at the key, at a renamed object or
    // at an id that does not exist.
    return R"(<object id="1" name="Keeper" type="TestThing" x="32" y="96"><properties>
     <property name="Holder.count" type="int" value="5"/>
     <property name="Holder.target" type="object" value=")" +
           key + R"("/></properties></object>)";
  };
  struct Case {
    const char* fault;
    std::string objects;
    const char* warnedObject;  // the path the warning names
    const char* warning;
    const char* keeperTarget;  // what the keeper's reference reaches ("" none)
  };
  // In the case of two equal names the keeper points at id 3 and reaches "Key 3", so references
  // follow ids and survive the renaming. An object left out leaves the reference empty, while one
  // of an unknown type is still built and can be reached. The map is 192 by 128 px, which puts x
  // -40 and y 900 outside.
  const Case cases[] = {
      {"a key that names nothing",
       keeper("42") + R"(<object id="2" name="Key" type="TestThing" x="64" y="96"/>)", "Map/Things/Keeper",
       "property \"Holder.target\" names object 42, which the map does not hold", ""},
      {"two objects of one name", keeper("3") + R"(<object id="2" name="Key" type="TestThing" x="64" y="96"/>
        <object id="3" name="Key" type="TestThing" x="80" y="96"/>)",
       "Map/Things/Key", "another object (id 2) has this name; this one (id 3) is called \"Key 3\"",
       "Map/Things/Key 3"},
      {"an object outside the map",
       keeper("2") + R"(<object id="2" name="Key" type="TestThing" x="-40" y="96"/>)", "Map/Things/Key",
       "stands outside the map (at -40, 96 px); left out", ""},
      {"one below the map", keeper("2") + R"(<object id="2" name="Key" type="TestThing" x="40" y="900"/>)",
       "Map/Things/Key", "stands outside the map (at 40, 900 px); left out", ""},
      {"a type the game does not know",
       keeper("2") + R"(<object id="2" name="Key" type="Friends/Dragon" x="64" y="96"/>)", "Map/Things/Key",
       "type \"Friends/Dragon\" is no template of the game; built as a plain object", "Map/Things/Key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    LogCapture log;
    TileMap* m =
        Load(testing::MapXml(6, 4, {{"ground", Rows({"......", "......", "......", "######"}), physics8}},
                             " <objectgroup id=\"3\" name=\"Things\">" + c.objects + "</objectgroup>\n"));
    // Exactly one, also where the keeper's key was left out: the empty reference adds no warning
    // of its own.
    ASSERT_EQ(log.Warnings().size(), 1u) << ::testing::PrintToString(log.Warnings());
    const std::string w = log.Warnings()[0];
    EXPECT_EQ(w.rfind("Levels/m.tmx, object \"" + std::string(c.warnedObject) + "\": ", 0), 0u) << w;
    EXPECT_NE(w.find(c.warning), std::string::npos) << w;
    GameObject* go = cw.world.Find("Map/Things/Keeper");
    ASSERT_NE(go, nullptr);
    auto* holder = go->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 5);  // the rest of its settings
    GameObject* target = holder->target.Get();
    // An empty reference is compared as "", which no real object path equals.
    EXPECT_EQ(target ? ObjectPath(target) : "", c.keeperTarget);
    // Clears the way for the next case, which looks up the same paths in the same world.
    cw.world.DestroyImmediate(m->gameObject());
  }
}

TEST_F(TileMapTest, OnlyTheChunksInViewAreDrawn) {
  testing::WriteTileset(assets);
  // No cell is empty, so each chunk has something to draw and a missing one cannot be excused by a
  // gap.
  std::vector<uint32_t> full(64 * 64, 4);
  TileMap* m = Load(
      testing::MapXml(64, 64, {{"ground", full, R"(<property name="physicsLayer" value="-1"/>)", "zlib"}}),
      {0, 0, 0}, 8);
  // 64 tiles at 8 to a chunk make 8 by 8 chunks, each 16 units wide.
  EXPECT_EQ(m->ChunkCount(), 64);
  cw.camera->orthographicSize = 4;  // 8 × 8 units: inside one 16-unit chunk or across four
  // The first view spans 4 to 12 both ways and stays in one chunk. The second spans 12 to 20 and
  // meets four at their corner. The third spans x 116 to 124 and y 60 to 68, crossing one border.
  for (Vector3 at : {Vector3(8, 8, -50), Vector3(16, 16, -50), Vector3(120, 64, -50)}) {
    cw.camera->transform()->SetPosition(at);
    std::vector<Renderable*> seen;
    RenderSystem::Collect(cw.world, *cw.camera, seen);
    EXPECT_GE(seen.size(), 1u);
    EXPECT_LE(seen.size(), 4u);
  }
  // The map ends at 128 units, so this view is far outside it.
  cw.camera->transform()->SetPosition({500, 500, -50});
  std::vector<Renderable*> seen;
  RenderSystem::Collect(cw.world, *cw.camera, seen);
  EXPECT_TRUE(seen.empty());
}

TEST_F(TileMapTest, AnimatedTilesCycleThroughTheirFramesInGameTime) {
  testing::WriteTileset(assets);
  // Written after WriteTileset, so that this description with the animation is the one the map
  // loads.
  assets.Write("Levels/t.tsx", R"(<tileset name="t" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="t.png" width="64" height="64"/>
 <tile id="0"><animation><frame tileid="0" duration="100"/><frame tileid="1" duration="100"/></animation></tile>
</tileset>)");
  Load(testing::MapXml(1, 1, {{"water", {1}, R"(<property name="physicsLayer" value="-1"/>)"}}));
  // Collects and draws afresh on each call, so it shows the frame of the current game time. -1
  // means nothing was drawn and matches none of the expected values.
  auto firstU = [&] {
    std::vector<Renderable*> seen;
    RenderSystem::Collect(cw.world, *cw.camera, seen);
    DrawList list;
    list.Begin(cw.camera->ViewRect(), 64, 64);
    for (Renderable* r : seen) r->Draw(list);
    return list.Vertices().empty() ? -1.0f : list.Vertices()[0].u;
  };
  EXPECT_FLOAT_EQ(firstU(), 0);
  cw.world.Step(0.15f);
  // 150 ms falls in the second frame, from 100 to 200 ms. Tile 1 is the right half of the 64 px
  // picture, so its left edge is at u 0.5.
  EXPECT_FLOAT_EQ(firstU(), 0.5f);
  cw.world.Step(0.1f);
  // 250 ms in total is 50 ms into the second round of the 200 ms cycle, which is the first frame
  // again.
  EXPECT_FLOAT_EQ(firstU(), 0);
}

}  // namespace
}  // namespace vel
