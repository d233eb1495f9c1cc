// Quads much larger than the screen (the backgrounds under the camera) must show only their own
// picture, whatever other textures (a glyph page) the renderer holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/video/draw_list.h"
#include "platform/video/render_system.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

constexpr int kW = 1280, kH = 720;

std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return px;
}

// Pixel corners (x right, y down) as world corners of a view that maps one unit to one pixel.
void AddPixelQuad(DrawList& list, Texture* tex, float x0, float y0, float x1, float y1, Vector2 uv0,
                  Vector2 uv1) {
  const Vector2 c[4] = {{x0, kH - y1}, {x0, kH - y0}, {x1, kH - y0}, {x1, kH - y1}};
  const Vector2 uv[4] = {{uv0.x, uv1.y}, {uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}};
  list.AddQuad(tex, c, uv, {255, 255, 255, 255});
}

struct Case {
  float x0, y0, x1, y1;  // the big quad on screen, pixels
};

class LargeQuadTest : public ::testing::TestWithParam<Case> {};

TEST_P(LargeQuadTest, ShowsOnlyItsOwnTexture) {
  const Case c = GetParam();
  TextureCache::Clear();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  // A background picture as big as the game's, and after it a page of white ink (a glyph page).
  static const int owner = 0;
  std::vector<uint8_t> sky = Solid(2048, 2048, 20, 30, 90);
  std::vector<uint8_t> ink = Solid(1024, 1024, 255, 255, 255);
  Texture* skyTex = TextureCache::FromPixels(&owner, 0, 2048, 2048, sky.data(), 1);
  Texture* inkTex = TextureCache::FromPixels(&owner, 1, 1024, 1024, ink.data(), 1);

  DrawList list;
  list.Begin({0, 0, kW, kH}, kW, kH);
  AddPixelQuad(list, skyTex, c.x0, c.y0, c.x1, c.y1, {0.001f, 0.001f}, {0.997f, 0.497f});
  AddPixelQuad(list, inkTex, 0, 0, 8, 8, {0, 0}, {0.01f, 0.01f});  // the ink page is in use, top-left corner
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  RenderSystem::Submit(list, renderer);
  SDL_RenderFlush(renderer);

  int wrong = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (x < 8 && y < 8) continue;
      uint32_t px;
      std::memcpy(&px, static_cast<const uint8_t*>(target->pixels) + y * target->pitch + x * 4, 4);
      const bool covered = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
      const uint32_t want = covered ? 0x141e5au : 0x000000u;
      if ((px & 0xffffffu) != want && ++wrong == 1) {
        firstX = x;
        firstY = y;
      }
    }
  EXPECT_EQ(wrong, 0) << "first wrong pixel at (" << firstX << ", " << firstY << ")";

  SDL_DestroyRenderer(renderer);
  TextureCache::Clear();
  SDL_FreeSurface(target);
}

// A turned quad goes as triangles; a big one must not read other textures either (nor crash).
TEST(LargeTurnedQuadTest, ShowsOnlyItsOwnTexture) {
  TextureCache::Clear();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  static const int owner = 0;
  std::vector<uint8_t> sky = Solid(2048, 2048, 20, 30, 90);
  std::vector<uint8_t> ink = Solid(1024, 1024, 255, 255, 255);
  Texture* skyTex = TextureCache::FromPixels(&owner, 0, 2048, 2048, sky.data(), 1);
  Texture* inkTex = TextureCache::FromPixels(&owner, 1, 1024, 1024, ink.data(), 1);
  for (float degrees : {0.5f, 3.0f, 10.0f}) {
    SCOPED_TRACE(degrees);
    DrawList list;
    list.Begin({0, 0, kW, kH}, kW, kH);
    const float a = glm::radians(degrees), hw = 800, hh = 450;
    auto corner = [&](float x, float y) {
      return Vector2(640 + x * std::cos(a) - y * std::sin(a), 360 + x * std::sin(a) + y * std::cos(a));
    };
    const Vector2 c[4] = {corner(-hw, -hh), corner(-hw, hh), corner(hw, hh), corner(hw, -hh)};
    const Vector2 uv[4] = {{0.001f, 0.497f}, {0.001f, 0.001f}, {0.997f, 0.001f}, {0.997f, 0.497f}};
    list.AddQuad(skyTex, c, uv, {255, 255, 255, 255});
    AddPixelQuad(list, inkTex, 0, 0, 8, 8, {0, 0}, {0.01f, 0.01f});
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    RenderSystem::Submit(list, renderer);
    SDL_RenderFlush(renderer);
    int foreign = 0;
    for (int y = 8; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        uint32_t px;
        std::memcpy(&px, static_cast<const uint8_t*>(target->pixels) + y * target->pitch + x * 4, 4);
        px &= 0xffffffu;
        foreign += px != 0x141e5au && px != 0;
      }
    EXPECT_EQ(foreign, 0);
  }
  SDL_DestroyRenderer(renderer);
  TextureCache::Clear();
  SDL_FreeSurface(target);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, LargeQuadTest,
                         ::testing::Values(Case{-125, -22, 1405, 740},  // landscape sky, past every edge
                                           Case{-400, 100, 1680,
                                                700},  // wider than the screen, inside vertically
                                           Case{0, 0, 1280, 720}));  // exactly the screen

}  // namespace
}  // namespace vel
