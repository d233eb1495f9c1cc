/*
 * Runs the game's own assets through the real loading and drawing code. The first test draws a
 * whole scene headless, wide and tall, and compares single pixels with the sky; the second builds
 * a mask and a button from the templates without drawing. Both read from the source tree and work
 * on process-wide mounts, caches and component types, so they clear what earlier tests left and
 * unmount at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/tiled/register_components.h"
#include "platform/tiled/tile_map.h"
#include "platform/video/camera.h"
#include "platform/video/register_components.h"
#include "platform/video/sprite_collection.h"
#include "platform/video/texture.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"
#include "platform/video/view_mask.h"
#include "view/utils.h"

namespace vel {
namespace {

// The sprite test scene from the game's assets, drawn headless in both orientations.
class SpriteSceneTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Screen points count y from the bottom and surface rows from the top, hence the turn: with h =
// 720, p.y = 0 is row 719. The point must lie on the screen, as the pixel is read without a range
// check.
uint32_t RgbAt(SDL_Surface* s, const Camera& cam, Vector2 world) {
  Vector3 p = cam.WorldToScreenPoint({world.x, world.y, 0});
  int x = static_cast<int>(p.x), y = s->h - 1 - static_cast<int>(p.y);
  uint32_t px;
  std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
  SDL_Color c;
  SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
  return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

TEST_P(SpriteSceneTest, ShowsMapSpritesSlicesClipAnimationAndMask) {
  auto [w, h] = GetParam();
  Resources::UnmountAll();
  ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
  SpriteCollections::Clear();
  TextureCache::Clear();
  // Registered by hand next to the video and tiled types, so that scene and template files can
  // name it.
  ComponentRegistry::Instance().Add<BoxCollider>();
  RegisterVideoComponents();
  RegisterTiledComponents();
  ASSERT_TRUE(Video::Open({.width = w, .height = h, .headless = true}));
  LogCapture log;
  {
    // The inner scope ends the world before Video::Close runs.
    World world;
    Video::Attach(world);
    ASSERT_TRUE(world.LoadScene("Scenes/SpriteTest.json"));
    // A third of a second, enough for several frames of drawing before the last one is looked at.
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
    // The message is evaluated only on failure, so [0] is not read from an empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
    EXPECT_EQ(Screen::Width(), w);
    EXPECT_EQ(Screen::Height(), h);

    auto* map = world.FindObjectOfType<TileMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Width(), 40);
    EXPECT_GT(map->ColliderCount(), 0);

    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    SDL_Surface* s = VideoNative::Offscreen();
    // A point of empty background taken as the reference, so the checks below do not depend on a
    // fixed colour.
    uint32_t sky = RgbAt(s, *cam, {0, 7.5f});
    EXPECT_NE(RgbAt(s, *cam, {0, -6}), sky);         // the map's ground
    EXPECT_NE(RgbAt(s, *cam, {2.3f, -0.3f}), sky);   // the star's left half
    // Equal to the sky, not merely different from the star: a mask lets the background show and
    // paints nothing itself.
    EXPECT_EQ(RgbAt(s, *cam, {3.3f, -0.3f}), sky);   // its right half, behind the mask
    EXPECT_NE(RgbAt(s, *cam, {-3.9f, -0.5f}), sky);  // the clipped gift's left half
    EXPECT_EQ(RgbAt(s, *cam, {-2.7f, -0.5f}), sky);  // and where its right half would be

    // The size in the name keeps the wide and the tall picture apart. The file stays in the
    // temporary folder, to be looked at after the run.
    auto shot = std::filesystem::temp_directory_path() /
                ("velmira-SpriteTest-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    EXPECT_TRUE(Video::SaveScreenshot(shot.string()));
    // Must come while the world still exists, that is, before the scope closes.
    Video::Detach();
  }
  Video::Close();
  Resources::UnmountAll();
}

// One landscape and one portrait size, with the same world points tested in both.
INSTANTIATE_TEST_SUITE_P(Orientations, SpriteSceneTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}));

}  // namespace
}  // namespace vel

namespace vel {
namespace {

TEST(ViewTemplatesTest, TheGamesMaskAndCollectionTemplatesBuild) {
  Resources::UnmountAll();
  ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
  SpriteCollections::Clear();
  ComponentRegistry::Instance().Add<BoxCollider>();
  RegisterVideoComponents();
  LogCapture log;
  World world;
  Transform* root = world.CreateObject("Root")->transform();
  ViewMask* mask = Utils::AddMaskForView("", root, {4, 2}, {0, 0, 0}, 1, SpriteAnchor::MiddleCenter, true);
  ASSERT_NE(mask, nullptr);
  // The last argument of AddMaskForView asks for the collider to be switched on.
  EXPECT_TRUE(mask->GetComponent<BoxCollider>()->Enabled());
  GameObject* button = Utils::CreateSpriteFromCollection("Button", root, {120, 48}, "", "", 0.2f,
                                                         SpriteAnchor::MiddleCenter, true, false);
  ASSERT_NE(button, nullptr);
  auto* sprite = button->GetComponent<SlicedSprite>();
  ASSERT_NE(sprite, nullptr);
  // Def is null when the collection or the sprite name is not found, so this ties the template to
  // the real atlas.
  ASSERT_NE(sprite->Def(), nullptr);
  // The expected height is the requested 48 over the aspect 240 / 96 = 2.5, which is 19.2.
  EXPECT_FLOAT_EQ(sprite->dimensions.y, 48 / 2.5f);  // in proportion: menu_button is 240 × 96
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
  Resources::UnmountAll();
}

}  // namespace
}  // namespace vel
