// Drawing built lists through the software renderer: upright quads go as rectangle copies, and what
// they show must be what the triangles showed.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "platform/video/render_system.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"
#include "video_fixture.h"

namespace vel {
namespace {

constexpr int kSize = 64;

class RenderSubmitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteTestAtlas(assets);
    ASSERT_TRUE(Video::Open({.width = kSize, .height = kSize, .headless = true}));
    atlas = TextureCache::Load("Prefabs/SpriteCollections/Test.png");
  }
  void TearDown() override { Video::Close(); }

  // World units are pixels here, y up: the list's view is the whole target.
  void Begin() { list.Begin({0, 0, kSize, kSize}, kSize, kSize); }
  // Texels [u0, u1) × [v0, v1) of the atlas (64 × 32) shown on the world rectangle x0..x1, y0..y1.
  void Quad(float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1,
            Color32 color = {255, 255, 255, 255}) {
    const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    const Vector2 uv[4] = {{u0 / 64, v1 / 32}, {u0 / 64, v0 / 32}, {u1 / 64, v0 / 32}, {u1 / 64, v1 / 32}};
    list.AddQuad(atlas, corners, uv, color);
  }
  // Clears to `clear` and draws the list; the second and later frames use the scaled copies.
  // Returns how many quads Submit left out.
  int Draw(SDL_Color clear = {0, 0, 0, 255}) {
    SDL_Renderer* r = VideoNative::Renderer();
    TextureCache::NextFrame();
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(r);
    const int hidden = RenderSystem::Submit(list, r);
    SDL_RenderFlush(r);
    return hidden;
  }
  // RGB of a target pixel, x right, y down.
  uint32_t Rgb(int x, int y) {
    SDL_Surface* s = VideoNative::Offscreen();
    uint32_t px;
    std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    SDL_Color c;
    SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  }

  testing::TempAssets assets;
  Texture* atlas = nullptr;
  DrawList list;
};

TEST_F(RenderSubmitTest, ScaledNeighboursMeetWithoutASeamAtAnyOffset) {
  for (float offset = 0; offset < 1; offset += 0.125f) {
    Begin();
    // Four red tiles of 13.3 px from x = 2 + offset: 16 texels each, scaled.
    for (int i = 0; i < 4; ++i) {
      const float x0 = 2 + offset + 13.3f * i;
      Quad(x0, x0 + 13.3f, 20.5f + offset, 33.8f + offset, 0, 16, 0, 16);
    }
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(::testing::Message() << "offset " << offset << " frame " << frame);
      Draw();
      const int row = kSize - 27;
      for (int x = 3; x < 54; ++x) ASSERT_EQ(Rgb(x, row), 0xff0000u) << "x " << x;
      EXPECT_EQ(Rgb(1, row), 0u);
      EXPECT_EQ(Rgb(56, row), 0u);
    }
  }
}

TEST_F(RenderSubmitTest, AQuadDrawnRightToLeftShowsItsPictureMirrored) {
  Begin();
  // Red then green texels (0..32), drawn from x = 40 back to x = 8: green on the left.
  Quad(40, 8, 8, 24, 0, 32, 0, 16);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    Draw();
    EXPECT_EQ(Rgb(12, 48), 0x00ff00u);
    EXPECT_EQ(Rgb(36, 48), 0xff0000u);
  }
}

TEST_F(RenderSubmitTest, TintsBlendAndTransparentTexelsLetTheBackgroundThrough) {
  Begin();
  Quad(0, 16, 48, 64, 0, 16, 0, 16, {255, 255, 255, 128});  // red, half transparent
  Quad(16, 32, 48, 64, 0, 16, 0, 16, {0, 255, 255, 255});   // red tinted to nothing: black
  Quad(32, 64, 32, 64, 0, 32, 16, 32);                      // texels 0..32 × 16..32: transparent
  Draw({255, 255, 255, 255});
  EXPECT_EQ(Rgb(8, 8), 0xff7f7fu);
  EXPECT_EQ(Rgb(24, 8), 0x000000u);
  EXPECT_EQ(Rgb(48, 8), 0xffffffu);
}

TEST_F(RenderSubmitTest, QuadsBeyondTheTargetAreCutAndTurnedOnesStillDrawn) {
  Begin();
  // A red tile scaled 4 times, half beyond the left edge; a turned green quad in the middle.
  Quad(-32, 32, 0, 64, 0, 16, 0, 16);
  const Vector2 turned[4] = {{48, 30}, {44, 40}, {54, 44}, {58, 34}};
  const Vector2 uv[4] = {{16.f / 64, 0.5f}, {16.f / 64, 0}, {32.f / 64, 0}, {32.f / 64, 0.5f}};
  list.AddQuad(atlas, turned, uv, {255, 255, 255, 255});
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    Draw();
    EXPECT_EQ(Rgb(0, 10), 0xff0000u);
    EXPECT_EQ(Rgb(31, 60), 0xff0000u);
    EXPECT_EQ(Rgb(33, 10), 0u);
    EXPECT_EQ(Rgb(51, kSize - 37), 0x00ff00u);
  }
}

// Two texels (red, green) stretched a hundred thousand pixels wide and forty thousand high, their
// edge in the middle of the target: the software renderer's scaling cannot take such a copy whole.
TEST_F(RenderSubmitTest, ACopyStretchedFarBeyondTheTargetShowsItsTexels) {
  Begin();
  Quad(-100000, 100064, -20000, 20064, 15, 17, 0, 1);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    Draw();
    EXPECT_EQ(Rgb(0, 0), 0xff0000u);
    EXPECT_EQ(Rgb(31, kSize - 1), 0xff0000u);
    EXPECT_EQ(Rgb(32, 0), 0x00ff00u);
    EXPECT_EQ(Rgb(kSize - 1, kSize - 1), 0x00ff00u);
  }
}

TEST_F(RenderSubmitTest, WhatLaterOpaqueCopiesPaintOverIsLeftOut) {
  struct Case {
    const char* what;
    float x1;  // right edge of the front quad
    float u0, u1, v0, v1;
    uint8_t alpha;
    bool otherHalf;  // a second opaque front quad from the first one's right edge to the target's
    int hidden;
    uint32_t right;  // the target's rightmost column
  };
  const Case cases[] = {
      {"opaque, whole target", kSize, 0, 16, 0, 16, 255, false, 2, 0xff0000u},
      {"opaque, one column short: only the small quad", kSize - 1, 0, 16, 0, 16, 255, false, 1, 0x00ff00u},
      {"two opaque halves together", kSize / 2, 0, 16, 0, 16, 255, true, 2, 0xff0000u},
      {"half transparent", kSize, 0, 16, 0, 16, 128, false, 0, 0},
      {"transparent texels", kSize, 0, 32, 0, 32, 255, false, 0, 0x00ff00u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Begin();
    Quad(0, kSize, 0, kSize, 16, 32, 0, 16);  // green, far
    Quad(0, 16, 0, 16, 16, 32, 0, 16);
    Quad(0, c.x1, 0, kSize, c.u0, c.u1, c.v0, c.v1, {255, 255, 255, c.alpha});
    if (c.otherHalf) Quad(c.x1, kSize, 0, kSize, 0, 16, 0, 16);
    Quad(24, 40, 24, 40, 32, 40, 0, 8);  // blue, in front of everything
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_EQ(Draw(), c.hidden);
      EXPECT_EQ(Rgb(32, 32), 0x0000ffu);
      if (c.right) {
        EXPECT_EQ(Rgb(kSize - 1, 8), c.right);
      }
      if (c.alpha < 255) {
        const uint32_t mixed = Rgb(kSize - 1, 8);
        EXPECT_NE(mixed & 0xff0000u, 0u);
        EXPECT_NE(mixed & 0x00ff00u, 0u);
      }
    }
  }
}

// A turned quad millions of pixels across (an odd window shape can scale a picture so) is cut into
// pieces only where it shows: all of them would need billions of vertices.
TEST_F(RenderSubmitTest, ATurnedQuadFarLargerThanTheTargetDrawsWhereItShows) {
  Begin();
  constexpr float kFar = 1e7f;
  const Vector2 turned[4] = {{32, -kFar}, {-kFar, 32}, {32, kFar}, {kFar, 32}};
  const Vector2 uv[4] = {{16.f / 64, 0.5f}, {16.f / 64, 0}, {32.f / 64, 0}, {32.f / 64, 0.5f}};
  list.AddQuad(atlas, turned, uv, {255, 255, 255, 255});
  Draw();
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 32}}) {
    SCOPED_TRACE(::testing::Message() << x << ", " << y);
    EXPECT_EQ(Rgb(x, y), 0x00ff00u);
  }
}

}  // namespace
}  // namespace vel
