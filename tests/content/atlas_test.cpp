/*
 * Checks the sprite collections and the level tileset as data files, without running the game.
 * Each collection's JSON is parsed and compared with itself and with the size of the PNG it names;
 * the tileset's text is searched with regular expressions and compared with its own image. The
 * tests share no state, so each one reads its files again and they can run in any order. A failed
 * ASSERT ends its test at the first file too broken to examine further, while a failed EXPECT lets
 * the remaining checks report too.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "content_files.h"

namespace vel::content {
namespace {

using nlohmann::json;

// The other collection tests loop over whatever files are found and would pass on an empty list;
// this one makes sure there is something to loop over. Extra collections are allowed.
TEST(AtlasTest, EveryExpectedCollectionIsThere) {
  std::set<std::string> found;
  for (const auto& file : CollectionFiles()) found.insert(file.stem().string());
  for (const char* name : {"Background", "Characters", "Hud", "Items", "Menu"}) {
    EXPECT_TRUE(found.count(name)) << name;
  }
}

TEST(AtlasTest, EveryCollectionParsesAndNamesItsOwnImage) {
  for (const auto& file : CollectionFiles()) {
    SCOPED_TRACE(file.string());
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // fails the next check.
    json atlas = json::parse(ReadBytes(file), nullptr, false);
    ASSERT_TRUE(atlas.is_object());
    EXPECT_EQ(atlas.value("name", ""), file.stem().string());
    EXPECT_EQ(atlas.value("image", ""), file.stem().string() + ".png");
    EXPECT_EQ(atlas.value("pixelsPerUnit", 0), 16);
    // The contains test must come first, because indexing a missing key on a non-const json object
    // would insert a null.
    ASSERT_TRUE(atlas.contains("sprites") && atlas["sprites"].is_array() && !atlas["sprites"].empty());
    auto size = ReadPngSize(ReadBytes(file.parent_path() / atlas.value("image", "")));
    ASSERT_TRUE(size.has_value());
    EXPECT_LE(size->width, 2048);
    EXPECT_LE(size->height, 2048);
  }
}

// Every rectangle inside the image, a pivot in 0..1, borders that fit the sprite, and 4 px between
// neighbours (each one's 1 px extruded edge plus 2 px of padding): rectangles grown by 2 px never overlap.
TEST(AtlasTest, SpritesLieInsideTheImageAndKeepTheirDistance) {
  for (const auto& file : CollectionFiles()) {
    SCOPED_TRACE(file.string());
    json atlas = json::parse(ReadBytes(file), nullptr, false);
    ASSERT_TRUE(atlas.is_object());
    auto size = ReadPngSize(ReadBytes(file.parent_path() / atlas.value("image", "")));
    ASSERT_TRUE(size.has_value());
    std::set<std::string> names;
    struct Box {
      int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const json& s : atlas["sprites"]) {
      const std::string name = s.value("name", "");
      SCOPED_TRACE(name);
      EXPECT_FALSE(name.empty());
      EXPECT_TRUE(names.insert(name).second) << "listed twice";
      // The defaults are out of range on purpose, so a missing field fails the checks below.
      const int x = s.value("x", -1), y = s.value("y", -1), w = s.value("w", 0), h = s.value("h", 0);
      EXPECT_GE(x, 0);
      EXPECT_GE(y, 0);
      EXPECT_GT(w, 0);
      EXPECT_GT(h, 0);
      EXPECT_LE(x + w, size->width);
      EXPECT_LE(y + h, size->height);
      ASSERT_TRUE(s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2);
      for (const json& p : s["pivot"]) {
        ASSERT_TRUE(p.is_number());
        EXPECT_GE(p.get<double>(), 0.0);
        EXPECT_LE(p.get<double>(), 1.0);
      }
      ASSERT_TRUE(s.contains("border") && s["border"].is_array() && s["border"].size() == 4);
      const auto b = s["border"].get<std::vector<int>>();  // left, bottom, right, top
      for (int v : b) EXPECT_GE(v, 0);
      EXPECT_LE(b[0] + b[2], w);
      EXPECT_LE(b[1] + b[3], h);
      // Exactly one box is added per sprite, so box i belongs to sprite i in the message below.
      // Two 16 px wide sprites at x = 0 and x = 20 give boxes ending and starting at 18, which is
      // allowed; at x = 19 they would overlap.
      boxes.push_back({x - 2, y - 2, x + w + 2, y + h + 2});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& c = boxes[j];
        // The strict comparisons let boxes touch, and the boxes must cross on both axes to count.
        const bool overlap = a.x0 < c.x1 && c.x0 < a.x1 && a.y0 < c.y1 && c.y0 < a.y1;
        EXPECT_FALSE(overlap) << atlas["sprites"][i]["name"] << " and " << atlas["sprites"][j]["name"];
      }
    }
  }
}

TEST(AtlasTest, ClipFramesNameSpritesOfTheSameCollection) {
  for (const auto& file : CollectionFiles()) {
    SCOPED_TRACE(file.string());
    json atlas = json::parse(ReadBytes(file), nullptr, false);
    ASSERT_TRUE(atlas.is_object());
    std::set<std::string> sprites;
    for (const json& s : atlas["sprites"]) sprites.insert(s.value("name", ""));
    std::set<std::string> clips;
    // Clips are optional: a collection without any yields an empty array and passes.
    for (const json& clip : atlas.value("clips", json::array())) {
      const std::string name = clip.value("name", "");
      SCOPED_TRACE(name);
      EXPECT_TRUE(clips.insert(name).second) << "clip listed twice";
      EXPECT_GT(clip.value("fps", 0.0), 0.0);
      const std::string wrap = clip.value("wrap", "");
      EXPECT_TRUE(wrap == "loop" || wrap == "once" || wrap == "pingpong") << wrap;
      ASSERT_TRUE(clip.contains("frames") && clip["frames"].is_array());
      EXPECT_FALSE(clip["frames"].empty());
      for (const json& frame : clip["frames"]) EXPECT_TRUE(sprites.count(frame.get<std::string>())) << frame;
    }
  }
}

TEST(TilesetTest, ImageMatchesTheTileset) {
  const std::string tsx = ReadBytes(AssetsDir() / "Levels" / "tiles.tsx");
  std::smatch m;
  // The pattern expects the attributes in this order and fixes the tile size at 32 x 32.
  ASSERT_TRUE(std::regex_search(
      tsx, m,
      std::regex(
          R"re(<tileset version="1\.8"[^>]*tilewidth="32" tileheight="32" tilecount="(\d+)" columns="(\d+)")re")));
  // Both numbers are read out before the next search overwrites the match.
  const int count = std::stoi(m[1]);
  const int columns = std::stoi(m[2]);
  ASSERT_TRUE(std::regex_search(
      tsx, m, std::regex(R"re(<image source="tiles\.png" width="(\d+)" height="(\d+)")re")));
  const int width = std::stoi(m[1]);
  const int height = std::stoi(m[2]);
  auto size = ReadPngSize(ReadBytes(AssetsDir() / "Levels" / "tiles.png"));
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, width);
  EXPECT_EQ(size->height, height);
  EXPECT_EQ(width, columns * 32);
  EXPECT_EQ(height % 32, 0);
  EXPECT_LE(count, columns * (height / 32));
  // Together with the line above, the last row must hold at least one tile: with 8 columns and 3
  // rows, 17 to 24 tiles pass.
  EXPECT_GT(count, columns * (height / 32 - 1));
  // every tile says what it is for the level loader
  const std::regex kind(R"re(<property name="kind" value="(solid|oneway|climb|water|ice|lift)"/>)re");
  // A tile with no kind, or one outside the list, leaves the number of matches short of the tile
  // count.
  EXPECT_EQ(std::distance(std::sregex_iterator(tsx.begin(), tsx.end(), kind), std::sregex_iterator()), count);
}

}  // namespace
}  // namespace vel::content
