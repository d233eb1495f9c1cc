// The lean drawing (clears and pictures under opaque ones left out, large pictures in bands of rows,
// tinted pictures from copies with the tint multiplied in) against the plain drawing of the same
// frame, pixel for pixel, with the software renderer headless.
#include "platform/video/draw_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/video/video.h"
#include "platform/video/video_native.h"
#include "video_fixture.h"

namespace vel {
namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr int kPicture = 128, kPictureHeight = 64;

struct Quad {
  float x0, x1, y0, y1;  // world = target pixels, y up; x1 < x0 mirrors
  float u0, u1, v0, v1;  // texels of the picture, v down
  Color32 color{255, 255, 255, 255};
  bool turned = false;  // a quarter turn: drawn as triangles
};

struct Case {
  const char* what;
  std::vector<Quad> quads;
  int hidden;  // quads left out whole
};

class DrawPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rows 0-15 clear; 16-31 mixed (opaque, half-transparent, faint and clear runs); 32-63 opaque.
    assets.Png("Lean.png", kPicture, kPictureHeight,
               {{0, 32, kPicture, 32, 0x8040c0ff},
                {0, 40, 64, 8, 0x30a0e0ff},
                {0, 16, 40, 16, 0x20e020ff},
                {60, 16, 30, 16, 0xe0202080},
                {100, 20, 28, 4, 0xffffff30}});
    ASSERT_TRUE(Video::Open({.width = kWidth, .height = kHeight, .headless = true}));
    picture = TextureCache::Load("Lean.png");
  }
  void TearDown() override { Video::Close(); }

  // The frame: a grey clear, then the quads; returns how many quads were left out.
  int Draw(const std::vector<Quad>& quads, bool plain) {
    SDL_Renderer* r = VideoNative::Renderer();
    TextureCache::NextFrame();
    DrawList list;
    list.Begin({0, 0, kWidth, kHeight}, kWidth, kHeight);
    for (const Quad& q : quads) {
      Vector2 corners[4] = {{q.x0, q.y0}, {q.x0, q.y1}, {q.x1, q.y1}, {q.x1, q.y0}};
      if (q.turned) {
        const float cx = (q.x0 + q.x1) / 2, cy = (q.y0 + q.y1) / 2;
        for (Vector2& c : corners) c = {cx - (c.y - cy), cy + (c.x - cx)};
      }
      const float w = kPicture, h = kPictureHeight;
      const Vector2 uv[4] = {
          {q.u0 / w, q.v1 / h}, {q.u0 / w, q.v0 / h}, {q.u1 / w, q.v0 / h}, {q.u1 / w, q.v1 / h}};
      list.AddQuad(picture, corners, uv, q.color);
    }
    plan.Begin(r, plain);
    plan.Clear({90, 90, 90, 255});
    plan.Add(list);
    const int hidden = plan.Draw();
    SDL_RenderFlush(r);
    return hidden;
  }
  // The target's RGB, rows top to bottom.
  std::vector<uint8_t> Pixels() {
    SDL_Surface* s = VideoNative::Offscreen();
    std::vector<uint8_t> out;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint32_t px;
        std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        SDL_Color c;
        SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
        out.insert(out.end(), {c.r, c.g, c.b});
      }
    return out;
  }

  testing::TempAssets assets;
  Texture* picture = nullptr;
  DrawPlan plan;
};

TEST_F(DrawPlanTest, TheLeanFrameShowsWhatThePlainOneShows) {
  const Color32 faint{255, 255, 255, 51}, tint{200, 120, 60, 255};
  const Quad whole{10, 10 + kPicture, 20, 20 + kPictureHeight, 0, kPicture, 0, kPictureHeight};
  const Quad opaqueFloor{0, kWidth, 0, kHeight, 0, kPicture, 32, 64};  // opaque rows over the whole target
  const Quad lowerBand{0, kWidth, 20, 52, 0, kPicture, 32, 64};        // over the picture's lower rows
  const Case cases[] = {
      {"one texel a pixel, in bands", {whole}, 0},
      {"scaled one and a half times, half beyond the left edge", {{-40, 152, 5, 101, 0, kPicture, 0, 64}}, 0},
      {"mirrored", {{10 + kPicture, 10, 20, 20 + kPictureHeight, 0, kPicture, 0, kPictureHeight}}, 0},
      {"its lower rows under an opaque band", {whole, lowerBand}, 0},
      {"the clear and a picture under opaque rows over the whole target",
       {whole, opaqueFloor, {20, 60, 30, 50, 0, kPicture, 0, kPictureHeight}},
       1},
      {"a turned picture hidden by an opaque one",
       {{40, 80, 30, 70, 0, 64, 0, 64, {255, 255, 255, 255}, true}, opaqueFloor},
       1},
      {"a faint tint, one texel a pixel",
       {opaqueFloor, {whole.x0, whole.x1, whole.y0, whole.y1, 0, 128, 0, 64, faint}},
       0},
      {"a colour tint, scaled", {{-40, 152, 5, 101, 0, kPicture, 0, 64, tint}}, 0},
      {"a faint tint, mirrored and scaled", {opaqueFloor, {150, 6, 10, 110, 0, kPicture, 0, 64, faint}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A few frames each: scaled and tinted copies are made once a picture has been drawn so twice.
    std::vector<uint8_t> plain, lean;
    for (int frame = 0; frame < 3; ++frame) {
      Draw(c.quads, true);
      plain = Pixels();
    }
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(Draw(c.quads, false), c.hidden);
      lean = Pixels();
    }
    int largest = 0;
    for (size_t i = 0; i < plain.size(); ++i) largest = std::max(largest, std::abs(plain[i] - lean[i]));
    EXPECT_EQ(largest, 0);
  }
}

TEST_F(DrawPlanTest, ATintThatChangesEveryFrameIsDrawnAsItIs) {
  // A fade: each frame's tint is new, so no tinted copy is ever ready, and none piles up.
  std::vector<uint8_t> plain, lean;
  for (int frame = 0; frame < 6; ++frame) {
    const Quad fading{10,
                      10 + kPicture,
                      20,
                      20 + kPictureHeight,
                      0,
                      kPicture,
                      0,
                      kPictureHeight,
                      {255, 255, 255, static_cast<uint8_t>(200 - 20 * frame)}};
    Draw({fading}, true);
    plain = Pixels();
    Draw({fading}, false);
    lean = Pixels();
    EXPECT_EQ(plain, lean) << "frame " << frame;
  }
  EXPECT_EQ(TextureCache::ScaledBytes(), 0);
}

}  // namespace
}  // namespace vel
