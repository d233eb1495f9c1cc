// The level loader: a scene that holds its tile map, or a level built from the three local bundles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/component_catalog.h"
#include "camera/follow_camera.h"
#include "camera/load_asset_bundle_localy.h"
#include "core/m_ctrl.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "zip_writer.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using testing::ZipStored;

// Relative to a mounted directory: the tests write bundles below dir at this path, and the
// loader's messages are expected to show the same text in front of a bundle's name.
const std::string kBundles = "StreamingAssets/AndroidAssetBundles/";
const std::string kLevelMap = "Levels/level1.tmx";  // 92 x 32 tiles: larger than any view
constexpr float kFrame = 1.0f / 60;

// The scene around the loader: the player, and the scenario scenes' camera with its bare HUD.
std::string Scene(const std::string& level, const std::string& tileMapBundle = "tilemaps/tile_map") {
  // The level text is pasted straight in front of the LevelLoader object, so it must be empty or
  // hold whole objects each followed by a comma; a missing last comma would break the JSON.
  return R"({"objects": [)" + level + R"(
    {"name": "LevelLoader", "components": [{"type": "LoadAssetBundleLocaly", "nameInBundle": ")" +
         tileMapBundle + R"("}]},
    {"name": "Player", "position": [20, 2, -1], "components": [{"type": "CharacterSettings"}]},
    {"name": "Main Camera", "template": "tests/scenarios/scenes/camera.json", "position": [20, 12, -50],
     "components": [{"type": "FollowCamera", "target": "Player"}]}]})";
}

// The object is the same as the one the scene test writes inline, so both routes to a level must
// end in the same bounds, 183 units wide.
std::string TileMapTemplate(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "TileMap", "map": ")" + kLevelMap +
         R"(", "partitionSizeX": 32, "partitionSizeY": 32, "buildObjects": false}]})";
}

// Each test writes its bundles first, then calls Load with a scene, then steps the world with
// Seconds and looks at the loader, the camera and the captured log. The bundles have to be on disk
// before the first step, because the level is already built at its end.
class LevelLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
    RegisterAllComponents();
    MCtrl::ResetSharedState();
    Time::Reset();
    Input::Reset();
    Screen::SetSize(1280, 720);
    // The quit request and exit code belong to the process, not to the world, so a test that ends
    // the game would otherwise leave them set for the next one.
    Application::ClearQuit();
    // The process id keeps test processes that run side by side out of each other's files; the
    // removal clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("vel-loader-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The source root serves the camera template under tests/, assets serves the shipped files,
    // and dir serves this test's bundles. A friends bundle can lie in both of the last two, and
    // the asset order test expects the one from dir.
    ASSERT_TRUE(Resources::Mount(VELMIRA_SOURCE_DIR));
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    ASSERT_TRUE(Resources::Mount(dir.string()));
  }
  void TearDown() override {
    // The world goes first, while the shared state and the mounts its objects may use still stand;
    // the directory is deleted only after it is unmounted.
    world.reset();
    Application::ClearQuit();
    MCtrl::ResetSharedState();
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
    fs::remove_all(dir);
  }
  // The name may hold a folder, as in tilemaps/tile_map; WriteFile creates the folders on the way.
  // The archive gets no file extension.
  void Bundle(const std::string& name, const testing::ZipEntries& entries) {
    testing::WriteFile(dir / (kBundles + name), ZipStored(entries));
  }
  // No friends bundle is written here. In each archive the manifest lists asset names, and the
  // asset X is the entry X.json.
  void ShippedLikeBundles() {
    Bundle("tilemaps/tile_map",
           {{"manifest.json", R"({"assets": ["TileMap"]})"}, {"TileMap.json", TileMapTemplate("TileMap")}});
    Bundle("others/audiocontroller", {{"manifest.json", R"({"assets": ["AudioController"]})"},
                                      {"AudioController.json", R"({"name": "AudioController",
                                        "components": [{"type": "AudioControl"}]})"}});
  }
  // The ASSERT leaves only this helper, not the test that called it.
  void Load(const std::string& scene) {
    const fs::path path = dir / "scene.json";
    testing::WriteFile(path, scene);
    world = std::make_unique<World>();
    ASSERT_TRUE(world->LoadScene(path.string()));
  }
  // The half rounds to the nearest whole step, so a quotient just under 15 for 0.25 s still gives
  // 15 steps instead of being cut to 14.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world->Step(kFrame);
  }
  LoadAssetBundleLocaly* Loader() const { return world->FindObjectOfType<LoadAssetBundleLocaly>(); }
  FollowCamera* Camera() const { return MCtrl::followCamera.Get(); }
  std::vector<std::string> RootNames() const {
    std::vector<std::string> out;
    for (GameObject* r : world->Roots()) out.push_back(r->name);
    return out;
  }

  fs::path dir;
  std::unique_ptr<World> world;
};

TEST_F(LevelLoaderTest, ASceneWithItsTileMapTouchesNoBundle) {
  ShippedLikeBundles();  // there to be ignored
  // Capturing starts before Load so that messages from loading the scene count too.
  LogCapture log;
  Load(Scene(
      R"({"name": "TileMap", "components": [{"type": "TileMap", "map": ")" + kLevelMap +
      R"(", "partitionSizeX": 32, "partitionSizeY": 32, "buildObjects": false}]}, {"name": "Friends"},)"));
  // 15 steps end before the 0.3 s at which the camera gets its bounds; the 6 steps below bring the
  // total to 0.35 s, just past it.
  Seconds(0.25f);
  EXPECT_FALSE(Loader()->isFromAssetBandle);
  EXPECT_EQ(Camera()->RectTileMap().width, 0);  // not yet
  Seconds(0.1f);
  EXPECT_EQ(Loader()->tileMapGo.Get(), world->Find("TileMap"));
  // 92 tiles of 2 units, less half a partition of 2 units: 184 - 1 = 183.
  EXPECT_NEAR(Camera()->RectTileMap().width, 2 * 92 - 1, 1e-4f);
  EXPECT_FALSE(Resources::IsArchiveMounted(LoadAssetBundleLocaly::BundlePath("tilemaps/tile_map")));
  EXPECT_FALSE(log.Contains("path = "));
  // The message is built only when the check fails, so the first warning is read only if there is
  // one.
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

TEST_F(LevelLoaderTest, BuildsTheLevelFromTheBundlesInTheirAssetOrder) {
  ShippedLikeBundles();
  // The manifest order (Friends, Carrot, Bear) is the reverse of the entry order in the archive,
  // so the root names below show which of the two the loader follows.
  Bundle("others/friends", {{"manifest.json", R"({"assets": ["Friends", "Carrot", "Bear"]})"},
                            {"Bear.json", R"({"name": "Bear", "position": [7, 2, -0.5]})"},
                            {"Carrot.json", R"({"name": "Carrot", "position": [5, 2, -0.5]})"},
                            {"Friends.json", R"({"name": "Friends"})"}});
  LogCapture log;
  Load(Scene(""));
  // A single step is enough to build everything; the bounds come later, after the 0.3 s further
  // down.
  Seconds(kFrame);
  LoadAssetBundleLocaly* loader = Loader();
  EXPECT_TRUE(loader->isFromAssetBandle);
  // The journey that named the level's bundles stays beside them.
  EXPECT_EQ(RootNames(),
            (std::vector<std::string>{"LevelLoader", "Player", "Main Camera", "Journey", "TileMap",
                                      "AudioController", "Friends", "Carrot", "Bear"}));
  // Bear is the last asset of the last bundle, and the loader's go is left at the object it made
  // last.
  EXPECT_EQ(loader->go.Get(), world->Find("Bear"));
  EXPECT_EQ(world->Find("Bear")->transform()->Position(), Vector3(7, 2, -0.5f));  // its own placement
  EXPECT_EQ(world->Find("TileMap")->transform()->Position(), Vector3(0, 0, 0));
  EXPECT_NE(MCtrl::audCrl.Get(), nullptr);
  EXPECT_TRUE(log.Contains("path = StreamingAssets/AndroidAssetBundles/tilemaps/tile_map"));
  Seconds(0.3f);
  EXPECT_NEAR(Camera()->RectTileMap().width, 183, 1e-4f);
  EXPECT_EQ(MCtrl::FriendsTrf.Get(), world->Find("Friends")->transform());
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

TEST_F(LevelLoaderTest, AMissingBundleIsSkippedWithOneWarning) {
  ShippedLikeBundles();  // the shipped friends bundle comes with the assets
  LogCapture log;
  Load(Scene("", "tilemaps/no_such_level"));
  Seconds(0.4f);
  // The count is asserted first because both entries are indexed below.
  ASSERT_EQ(log.Warnings().size(), 2u) << log.Warnings()[0];
  EXPECT_EQ(log.Warnings()[0], kBundles + "tilemaps/no_such_level: asset bundle skipped: not found");
  // Without its level nothing can be played: the game ends, failing.
  EXPECT_EQ(log.Warnings()[1],
            "Level: no level was built from " + kBundles + "tilemaps/no_such_level; nothing can be played");
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(Application::ExitCode(), 1);
  EXPECT_EQ(Loader()->tileMapGo.Get(), nullptr);
  EXPECT_EQ(Camera()->RectTileMap().width, 0);  // no level, no bounds
  EXPECT_NE(world->Find("Friends"), nullptr);   // the other bundles still load
  EXPECT_NE(MCtrl::audCrl.Get(), nullptr);
}

// The object's name alone makes it the level, so the loader reports the lacking component and ends
// the game with exit code 1.
TEST_F(LevelLoaderTest, ATileMapObjectWithoutATileMapLeavesTheLevelWithoutBounds) {
  LogCapture log;
  Load(Scene(R"({"name": "TileMap"},)"));
  Seconds(0.4f);
  EXPECT_EQ(Camera()->RectTileMap().width, 0);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Warnings()[0], "Level: \"TileMap\", the level object, has no TileMap; nothing can be played");
  EXPECT_EQ(Application::ExitCode(), 1);
}

}  // namespace
}  // namespace vel
