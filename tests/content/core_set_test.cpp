/*
 * Holds the sprite collections to fixed lists of names, frame counts and borders, and the README
 * to what the assets contain. Name and frame look-ups go through IndexAllCollections, so a sprite
 * may sit in any collection. The border test parses the JSON itself, since the index keeps no
 * borders.
 */
#include <gtest/gtest.h>

#include "content_files.h"

namespace vel::content {
namespace {

using nlohmann::json;

// The names that scenes and templates use; content/README.md lists them all.
TEST(CoreSetTest, SpritesTheScenesNameExist) {
  const CollectionIndex index = IndexAllCollections();
  const char* const sprites[] = {
      "player_idle",
      "player_jump",
      "item_carrot",
      "item_mitten",
      "item_gift",
      "item_candy_cane",
      "item_gingerbread",
      "item_mandarin",
      "star_0",
      "exit_house",
      "heart",
      "heart_empty",
      "score_panel",
      "inventory_frame",
      "sky_star",
      "bubble",
      "bubble_button",
      "joystick_base",
      "joystick_knob",
      "jump_button",
      "menu_bg",
      "logo",
      "snowflake",
      "menu_button",
      "bg_sky",
      "bg_hills_far",
      "bg_hills_near",
  };
  // EXPECT lets the loop go on, so one run names all the missing sprites.
  for (const char* name : sprites) EXPECT_TRUE(index.HasSprite(name)) << name;
  for (const char* f : {"snowman", "bunny", "bear", "penguin", "fox", "deer", "owl", "squirrel"}) {
    EXPECT_TRUE(index.HasSprite(std::string(f) + "_happy_0")) << f << ": no look after unlocking";
  }
}

TEST(CoreSetTest, ClipsHaveTheirFrames) {
  const CollectionIndex index = IndexAllCollections();
  const struct {
    const char* clip;
    // These are lower bounds, so a clip may gain frames freely. A missing clip counts as 0 frames
    // and fails as well.
    size_t minFrames;
  } clips[] = {
      {"player_walk", 4}, {"player_climb", 2},  {"player_swim", 2},   {"player_idle", 1}, {"snowman_walk", 2},
      {"bunny_walk", 2},  {"bear_walk", 2},     {"penguin_walk", 2},  {"fox_walk", 2},    {"deer_walk", 2},
      {"owl_fly", 2},     {"squirrel_walk", 2}, {"snowman_happy", 2}, {"owl_happy", 2},   {"star_twinkle", 2},
  };
  for (const auto& c : clips) EXPECT_GE(index.ClipFrames(c.clip), c.minFrames) << c.clip;
}

// Sliced sprites must carry borders, and the pictures that stretch must not.
TEST(CoreSetTest, OnlyTheSlicedSpritesHaveBorders) {
  const struct {
    const char* sprite;
    bool sliced;
  } table[] = {{"bubble", true}, {"inventory_frame", true}, {"score_panel", true}, {"menu_button", true},
               {"heart", false}, {"player_idle", false},    {"menu_bg", false}};
  for (const auto& row : table) {
    bool found = false;
    for (const auto& file : CollectionFiles()) {
      json atlas = json::parse(ReadBytes(file), nullptr, false);
      if (atlas.is_discarded()) continue;
      // A collection without a sprites key gives null here, and looping over null does nothing.
      for (const json& s : atlas["sprites"]) {
        if (s.value("name", "") != row.sprite) continue;
        found = true;
        const auto b = s["border"].get<std::vector<int>>();
        const bool sliced = b[0] > 0 && b[1] > 0 && b[2] > 0 && b[3] > 0;
        // Not simply the opposite of sliced: a border of 4, 0, 4, 4 is neither, so it fails for
        // both kinds of row.
        const bool none = b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0;
        EXPECT_TRUE(row.sliced ? sliced : none) << row.sprite;
      }
    }
    // Without this a sprite absent from all files would pass, as no border would ever be checked.
    EXPECT_TRUE(found) << row.sprite;
  }
}

// content/README.md is where scene writers look names up, so it must list every one the assets hold.
TEST(CoreSetTest, ReadmeListsEverySpriteClipAndSound) {
  const std::string readme = ReadBytes(std::filesystem::path(VELMIRA_SOURCE_DIR) / "content" / "README.md");
  // Stops at once when the README can't be read, instead of reporting each name as missing.
  ASSERT_FALSE(readme.empty());
  const CollectionIndex index = IndexAllCollections();
  // The backticks make it a whole-name match: `heart_empty` in the text doesn't count as `heart`.
  for (const auto& name : index.sprites) EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
  for (const auto& name : index.clips) EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
  for (const char* folder : {"Sfx", "Music"}) {
    // This form of the iterator throws when the folder is missing, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(AssetsDir() / "Audio" / folder)) {
      const std::string name = entry.path().stem().string();
      EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace vel::content
