#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/video/texture.h"
#include "video_fixture.h"

namespace vel {
namespace {

// The bytes of a CPU renderer's copy of a picture.
std::vector<uint8_t> CopyBytes(SDL_Texture* tex, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return {};
  for (int y = 0; y < h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * w * 4], static_cast<const uint8_t*>(pixels) + y * pitch, w * 4);
  SDL_UnlockTexture(tex);
  return out;
}

// A large picture from a file gives up its pixels after some seconds undrawn (the title's background
// while a level plays) and, drawn again, reads them again from the file: the same pixels and opacity,
// without a warning; one drawn every frame keeps them.
TEST(TextureLetGoTest, ALargePictureUndrawnGivesUpItsPixelsAndComesBackTheSame) {
  testing::TempAssets a;
  a.Png("Big.png", 1024, 1024,
        {{0, 0, 1024, 1024, 0x10203040}, {5, 1, 900, 700, 0xa0b0c0ff}, {1000, 3, 7, 9, 0x01020380}});
  a.Png("Busy.png", 1024, 1024, {{0, 0, 1024, 1024, 0x102030ff}});
  LogCapture log;
  Texture* big = TextureCache::Load("Big.png");
  Texture* busy = TextureCache::Load("Busy.png");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  const std::vector<uint8_t> before = CopyBytes(big->Upload(r), 1024, 1024);
  ASSERT_FALSE(before.empty());
  const uint32_t corner = big->PixelRgba(1003, 5);
  for (int frame = 0; frame < 400; ++frame) {
    TextureCache::NextFrame();
    busy->Upload(r);
  }
  EXPECT_FALSE(big->HoldsPixels());
  EXPECT_TRUE(busy->HoldsPixels());
  EXPECT_TRUE(big->Opaque(5, 1, 900, 700)) << "answered without the pixels";
  EXPECT_FALSE(big->Opaque(4, 1, 900, 700));
  SDL_Texture* again = big->Upload(r);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(big->HoldsPixels());
  EXPECT_EQ(CopyBytes(again, 1024, 1024), before);
  EXPECT_EQ(big->PixelRgba(1003, 5), corner);
  // Given up again, and read back through the slow way (no renderer).
  for (int frame = 0; frame < 400; ++frame) TextureCache::NextFrame();
  EXPECT_FALSE(big->HoldsPixels());
  EXPECT_EQ(big->PixelRgba(1003, 5), corner);
  EXPECT_TRUE(log.Warnings().empty());
  TextureCache::ReleaseUploads();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// The title's sheet, as shipped: read again straight into a CPU renderer's copy, it is the same to the
// byte as when it was first read and uploaded.
TEST(TextureLetGoTest, TheShippedTitleSheetComesBackTheSame) {
  TextureCache::Clear();
  ASSERT_TRUE(Resources::Mount(VELMIRA_SOURCE_DIR "/assets"));
  Texture* menu = TextureCache::Load("Prefabs/SpriteCollections/Menu.png");
  ASSERT_FALSE(menu->Missing());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  const int w = menu->Width(), h = menu->Height();
  const std::vector<uint8_t> before = CopyBytes(menu->Upload(r), w, h);
  for (int frame = 0; frame < 400; ++frame) TextureCache::NextFrame();
  ASSERT_FALSE(menu->HoldsPixels());
  EXPECT_TRUE(CopyBytes(menu->Upload(r), w, h) == before);
  TextureCache::Clear();
  Resources::UnmountAll();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace vel
