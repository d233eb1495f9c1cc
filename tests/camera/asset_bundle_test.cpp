// Asset bundles: zip archives with an ordered manifest, and what a damaged one does.
#include "platform/core/asset_bundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "zip_writer.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using testing::ZipEntries;
using testing::ZipStored;

// Serves both as the file's place under the mounted folder and as the name that warnings begin
// with.
const std::string kPath = "StreamingAssets/AndroidAssetBundles/others/friends";
// Deliberately not alphabetical, so a test can tell the manifest's order from a sorted one.
const std::string kManifest3 = R"({"assets": ["Carrot", "Bear", "Penguin"]})";

// Gives each test an empty temporary folder as the only mounted place, with no bundle loaded.
class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    // Mounts and loaded bundles are shared by the whole process, so both are cleared before and
    // after each test. Without that, LoadFromFile could return a bundle kept from an earlier test
    // that used the same path.
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
    // The process id keeps test programs running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("vel-bundles-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(Resources::Mount(dir.string()));
  }
  void TearDown() override {
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
    fs::remove_all(dir);
  }
  void Write(const std::string& bytes) { testing::WriteFile(dir / kPath, bytes); }
  fs::path dir;
};

TEST_F(AssetBundleTest, NamesItsAssetsInTheManifestsOrder) {
  // The archive holds Bear before Carrot while the manifest has Carrot first, so the expected list
  // can only come from the manifest.
  Write(ZipStored({{"manifest.json", kManifest3},
                   {"Bear.json", R"({"name": "Bear"})"},
                   {"Carrot.json", R"({"name": "Carrot"})"},
                   {"Penguin.json", R"({"name": "Penguin"})"}}));
  LogCapture log;
  AssetBundle* b = AssetBundle::LoadFromFile(kPath);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"Carrot", "Bear", "Penguin"}));
  // An asset's path is "Bundles/", the bundle's path and the name, without an extension; the read
  // below adds ".json" itself.
  EXPECT_EQ(b->AssetPath("Bear"), "Bundles/" + kPath + "/Bear");
  EXPECT_EQ(b->AssetPath("Fox"), "");
  std::string text;
  EXPECT_TRUE(Resources::ReadText(b->AssetPath("Bear") + ".json", text));
  EXPECT_EQ(text, R"({"name": "Bear"})");
  EXPECT_EQ(AssetBundle::LoadFromFile(kPath), b);  // loaded once, kept
  EXPECT_TRUE(log.Warnings().empty());
}

// One way for a bundle to be unusable. The bytes come from a function, so they are built only when
// the case runs.
struct BadBundle {
  const char* name;
  std::function<std::string()> bytes;  // null: no file at all
  const char* warning;                 // what the one warning line says after the path
};
// GoogleTest calls this to show the parameter, so a failure prints the case's name.
void PrintTo(const BadBundle& c, std::ostream* os) { *os << c.name; }

class BadBundleTest : public AssetBundleTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(BadBundleTest, IsSkippedWithOneWarningNamingItsPath) {
  const BadBundle& c = GetParam();
  // For the missing file nothing is written, and the folder stays empty.
  if (c.bytes) Write(c.bytes());
  LogCapture log;
  EXPECT_EQ(AssetBundle::LoadFromFile(kPath), nullptr);
  ASSERT_EQ(log.Warnings().size(), 1u) << (log.Warnings().empty() ? "" : log.Warnings()[0]);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // line begins with the path.
  EXPECT_EQ(log.Warnings()[0].rfind(kPath + ": asset bundle skipped: ", 0), 0u) << log.Warnings()[0];
  EXPECT_NE(log.Warnings()[0].find(c.warning), std::string::npos) << log.Warnings()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBundleTest,
    ::testing::Values(BadBundle{"Missing", nullptr, "not found"},
                      BadBundle{"Empty", [] { return std::string(); }, "empty file"},
                      BadBundle{"NotAZip", [] { return std::string("just some text, no archive"); },
                                "not a readable zip archive"},
                      BadBundle{"BadCentralDirectory",
                                [] {
                                  // The manifest and the entry are good, leaving the damaged
                                  // directory as the only reason to refuse the archive.
                                  return testing::WithBadCentralDirectory(
                                      ZipStored({{"manifest.json", kManifest3}, {"Bear.json", "{}"}}));
                                },
                                "not a readable zip archive"},
                      BadBundle{"NoManifest",
                                [] {
                                  return ZipStored({{"Bear.json", "{}"}});
                                },
                                "no manifest.json"},
                      BadBundle{"ManifestNotAList",
                                [] {
                                  // Valid JSON with the right key, but a string where the list
                                  // should be.
                                  return ZipStored({{"manifest.json", R"({"assets": "Bear"})"}});
                                },
                                "is not {\"assets\": [names]}"},
                      BadBundle{"NoAssets",
                                [] {
                                  // The manifest is well formed here; a bundle with nothing to
                                  // offer is refused all the same.
                                  return ZipStored({{"manifest.json", R"({"assets": []})"}});
                                },
                                "it holds no assets"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetBundleTest, LeavesOutANameItDoesNotHold) {
  // Carrot is in the manifest but not in the archive. One missing asset costs only itself: the
  // bundle still loads, and the other two keep their order.
  Write(ZipStored({{"manifest.json", kManifest3}, {"Bear.json", "{}"}, {"Penguin.json", "{}"}}));
  LogCapture log;
  AssetBundle* b = AssetBundle::LoadFromFile(kPath);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"Bear", "Penguin"}));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Warnings()[0],
            kPath + ": the manifest names \"Carrot\", which the bundle does not hold; left out");
}

TEST_F(AssetBundleTest, RefusesEntriesThatClimbOut) {
  // Tries an outside path both as an archive entry and as a name in the manifest. "/abs" has no
  // entry at all, yet it must be reported as climbing out and not as missing, so the name is
  // judged before it is looked up.
  Write(ZipStored({{"manifest.json", R"({"assets": ["../evil", "Bear", "/abs"]})"},
                   {"../evil.json", "{}"},
                   {"Bear.json", "{}"}}));
  LogCapture log;
  AssetBundle* b = AssetBundle::LoadFromFile(kPath);
  ASSERT_NE(b, nullptr);
  // The good asset between the two refused ones stays usable.
  EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"Bear"}));
  EXPECT_TRUE(log.Contains(kPath + ": an entry climbs out of the archive (\"../\"); refused"));
  EXPECT_TRUE(log.Contains(kPath + ": asset \"../evil\" climbs out of the bundle; refused"));
  EXPECT_TRUE(log.Contains(kPath + ": asset \"/abs\" climbs out of the bundle; refused"));
  EXPECT_FALSE(Resources::Exists("Bundles/StreamingAssets/AndroidAssetBundles/evil.json"));
}

TEST(ContainedEntryPathTest, AcceptsOnlyPathsThatStayInside) {
  for (const char* ok : {"Bear", "friends/Bear", "a.b/c"}) EXPECT_TRUE(IsContainedEntryPath(ok)) << ok;
  // More than ".." is refused: the empty path, a leading slash, an empty or "." segment,
  // backslashes, a drive prefix and a trailing slash. "a/../../x" goes down one folder and up two,
  // so looking only at the start of a path would miss it.
  for (const char* bad : {"", "../x", "a/../../x", "/x", "a//b", "./x", "a\\..\\x", "c:x", "a/"})
    EXPECT_FALSE(IsContainedEntryPath(bad)) << bad;
}

}  // namespace
}  // namespace vel
