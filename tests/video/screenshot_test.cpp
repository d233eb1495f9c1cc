#include <gtest/gtest.h>

#include "platform/video/sprite.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"
#include "platform/video/view_mask.h"
#include "video_fixture.h"

namespace vel {
namespace {

// RGB of a pixel of an ARGB8888 surface, x right, y down.
uint32_t Rgb(SDL_Surface* s, int x, int y) {
  auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  uint32_t px;
  std::memcpy(&px, row + x * 4, 4);
  SDL_Color c;
  SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
  return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

TEST(ScreenshotTest, HeadlessFrameShowsSpritesPlaceholderAndMask) {
  testing::TempAssets assets;
  testing::WriteTestAtlas(assets);
  testing::CameraWorld cw(64, 64, 2);  // 16 pixels a unit, x and y in -2 .. 2
  ASSERT_TRUE(Video::Open({.width = 64, .height = 64, .headless = true}));
  Video::Attach(cw.world);
  auto sprite = [&](const char* name, Vector3 pos) {
    GameObject* go = cw.world.CreateObject(name);
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<Sprite>();
    s->collection = "Test";
    s->SetSprite(name);
    return s;
  };
  sprite("red", {-1, 1, 0});     // one unit = 16 px, centred at pixel (16, 16)
  sprite("missing", {1, 1, 0});  // magenta at (48, 16)
  sprite("green", {-2, -2, 0});  // pivot bottom-left: pixels x 0..15, y 48..63
  sprite("red", {1, -1, 5});     // at (48, 48), behind the mask, which hides its right half
  GameObject* maskGo = cw.world.CreateObject("Mask");
  maskGo->transform()->SetPosition({1, -1, 0});
  auto* mask = maskGo->AddComponent<ViewMask>();
  mask->size = {1, 2};
  mask->anchor = SpriteAnchor::MiddleLeft;  // hides x 1 .. 2: the right half of that sprite
  cw.world.Step(1.0f / 60);

  SDL_Surface* s = VideoNative::Offscreen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Rgb(s, 16, 16), 0xff0000u);
  EXPECT_EQ(Rgb(s, 48, 16), 0xff00ffu);
  EXPECT_EQ(Rgb(s, 4, 60), 0x00ff00u);
  EXPECT_EQ(Rgb(s, 44, 48), 0xff0000u);  // left half of the masked sprite shows
  EXPECT_EQ(Rgb(s, 52, 48), 0x000000u);  // right half is hidden: background
  EXPECT_EQ(Rgb(s, 32, 40), 0x000000u);

  std::string path = (assets.Dir() / "shot.png").string();
  ASSERT_TRUE(Video::SaveScreenshot(path));
  SDL_Surface* back = IMG_Load(path.c_str());
  ASSERT_NE(back, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(Rgb(argb, 16, 16), 0xff0000u);
  EXPECT_EQ(Rgb(argb, 48, 16), 0xff00ffu);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(back);
  Video::Close();
}

}  // namespace
}  // namespace vel
