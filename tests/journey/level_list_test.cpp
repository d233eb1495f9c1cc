/*
 * Checks how LevelList::Parse turns JSON text into playable levels, given a callback that says
 * which bundles exist. Each test fills a shared set with the bundle names to be found, and There
 * answers from it. One bad entry costs only itself, while a list with nothing usable falls back to
 * the winter level.
 */
#include "journey/level_list.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/log.h"

namespace vel {
namespace {

// Shared by the tests, so each assigns the whole set before parsing.
std::set<std::string> there;
bool There(const std::string& b) { return there.count(b) > 0; }

TEST(LevelListTest, ALevelWhoseBundlesAreMissingIsLeftOutWithOneWarning) {
  there = {"tilemaps/tile_map", "others/audiocontroller", "others/friends", "levels/tiny/tile_map",
           "levels/tiny/friends"};
  // Lake lacks two of its three bundles yet gives a single warning, and tiny moves up to index 1.
  const std::string list = R"({"levels":[
    {"name":"winter","bundles":["tilemaps/tile_map","others/audiocontroller","others/friends"]},
    {"name":"lake","bundles":["levels/lake/tile_map","others/audiocontroller","levels/lake/friends"]},
    {"name":"tiny","bundles":["levels/tiny/tile_map","others/audiocontroller","levels/tiny/friends"]}]})";
  LogCapture log;
  const std::vector<LevelEntry> levels = LevelList::Parse(list, "journey.json", There);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].name, "winter");
  EXPECT_EQ(levels[1].name, "tiny");
  EXPECT_EQ(levels[1].bundles[0], "levels/tiny/tile_map");
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("lake"), std::string::npos);
  EXPECT_NE(log.Warnings()[0].find("journey.json"), std::string::npos);
}

TEST(LevelListTest, AListThatCannotBeReadGivesTheWinterLevelWithOneWarning) {
  there = {"tilemaps/tile_map", "others/audiocontroller", "others/friends"};
  // Unreadable text, levels of the wrong type, an entry without bundles, and one whose bundle is
  // not there.
  for (const char* text : {"", "not json", R"({"levels": 3})", R"({"levels": [{"name": "x"}]})",
                           R"({"levels": [{"name": "x", "bundles": ["nowhere"]}]})"}) {
    SCOPED_TRACE(text);
    // Made anew for each text, so the warning counts do not add up across passes.
    LogCapture log;
    const std::vector<LevelEntry> levels = LevelList::Parse(text, "journey.json", There);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].name, "winter");
    EXPECT_EQ(levels[0].bundles, LevelList::DefaultBundles());
    EXPECT_GE(log.Warnings().size(), 1u);
    EXPECT_LE(log.Warnings().size(), 2u);  // the entry left out, then the list as a whole
  }
}

}  // namespace
}  // namespace vel
