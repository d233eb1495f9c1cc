#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/video/sprite_collection.h"
#include "platform/video/texture.h"
#include "video_fixture.h"

namespace vel {
namespace {

TEST(AtlasTest, ReadsSpritesPivotsBordersAndClips) {
  testing::TempAssets a;
  testing::WriteTestAtlas(a);
  // Get turns the name into a path under Prefabs/SpriteCollections, so the atlas has to be written
  // before this first request.
  const SpriteCollection* c = SpriteCollections::Get("Test");
  ASSERT_EQ(c->sprites.size(), 3u);
  EXPECT_EQ(c->imagePath, "Prefabs/SpriteCollections/Test.png");
  int frame = c->FindSprite("frame");
  // FindSprite gives an index into sprites, the numbering that clip frames use too. A wrong one
  // must stop the test before it serves as a subscript.
  ASSERT_EQ(frame, 2);
  EXPECT_EQ(c->sprites[frame].x, 32);
  EXPECT_EQ(c->sprites[frame].borderLeft, 8);
  EXPECT_EQ(c->sprites[1].pivot, Vector2(0, 0));
  EXPECT_EQ(c->SpriteSize(frame), Vector2(2, 2));
  const ClipDef* blink = c->FindClip("blink");
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->frames, (std::vector<int>{0, 1}));
  EXPECT_EQ(c->FindClip("once")->wrap, ClipWrap::Once);
  ASSERT_FALSE(c->texture->Missing());
  // PixelRgba packs red into the highest byte and alpha into the lowest: 0xff0000ff is opaque red,
  // 0x00ff00ff opaque green.
  EXPECT_EQ(c->texture->PixelRgba(3, 3), 0xff0000ffu);
  EXPECT_EQ(c->texture->PixelRgba(20, 3), 0x00ff00ffu);
  EXPECT_EQ(SpriteCollections::Get("Test"), c);  // cached
}

// Damage inside the top-level object still parses: a bad sprite is dropped and a good one after it
// stays, so "a" with width -3 beside a valid "b" leaves one sprite. In these cases the parse fails
// only for text that is not valid JSON or whose top level is an array.
TEST(AtlasTest, DamagedDescriptionsWarnNamingTheFileAndKeepTheRest) {
  struct Case {
    const char* json;
    bool parses;
    // A fragment of the expected message; the file path is checked separately.
    const char* warning;
    size_t sprites;
  };
  // The big numbers fail at different stages. 1e999 overflows even a double, so the whole text is
  // refused as JSON. 1e39 fits a double but not a float, whose limit is about 3.4e38, and 1e10 is
  // beyond a 32-bit int, so those two are reported for their own field while the rest is read.
  const Case cases[] = {
      {R"({"name": "x", "image": "x.png", "sprites": [)", false, "not valid JSON", 0},
      {R"({"name": "x", "image": "x.png", "pixelsPerUnit": 1e999, "sprites": []})", false, "not valid JSON",
       0},
      {R"([1, 2])", false, "not a sprite collection", 0},
      {R"({"name": 3, "image": "x.png", "sprites": []})", true, "field \"name\": wrong type: 3", 0},
      {R"({"image": 4, "sprites": []})", true, "field \"image\": wrong type: 4", 0},
      {R"({"image": "x.png", "pixelsPerUnit": "16", "sprites": []})", true,
       "field \"pixelsPerUnit\": wrong type", 0},
      {R"({"image": "x.png", "pixelsPerUnit": 0, "sprites": []})", true, "number out of range", 0},
      {R"({"image": "x.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2, "border": [1e39, 0, 0, 0]},
          {"name": "b", "x": 0, "y": 0, "w": 2, "h": 2}]})",
       true, "sprite \"a\" has a bad rectangle, pivot or border (\"border\"", 1},
      {R"({"image": "x.png", "sprites": [{"name": "a", "x": 1e10, "y": 0, "w": 2, "h": 2}]})", true,
       "(\"x\": number out of range: 1", 0},
      {R"({"image": "x.png", "sprites": [{"name": "a", "x": "0", "y": 0, "w": 2, "h": 2}]})", true,
       "(\"x\": wrong type", 0},
      {R"({"image": "x.png", "sprites": [{"name": "a", "y": 0, "w": 2, "h": 2}]})", true, "(\"x\": missing)",
       0},
      {R"({"image": "x.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2, "pivot": [0, 1e39]}]})",
       true, "(\"pivot\"", 0},
      {R"({"image": "x.png", "sprites": [{"name": 7, "x": 0, "y": 0, "w": 2, "h": 2}]})", true,
       "field \"name\": wrong type: 7", 0},
      {R"({"image": "x.png", "sprites": [], "clips": [{"name": "c", "fps": 1e39}]})", true,
       "object \"clips/c\", field \"fps\": number out of range", 0},
      {R"({"image": "x.png", "sprites": [], "clips": [{"name": 5}]})", true, "field \"name\": wrong type: 5",
       0},
      {R"({"image": "x.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": -3, "h": 4},
          {"name": "b", "x": 0, "y": 0, "w": 2, "h": 2}]})",
       true, "sprite \"a\" has a bad rectangle", 1},
      {R"({"image": "x.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2, "pivot": [1]}]})",
       true, "sprite \"a\" has a bad rectangle, pivot or border", 0},
      {R"({"image": "x.png", "sprites": [{"x": 0}]})", true, "a sprite without a name", 0},
      {R"({"image": "x.png", "sprites": [], "clips": [{"name": "c", "frames": ["nope"]}]})", true,
       "clip \"c\" names a missing sprite", 0},
      {R"({"sprites": []})", true, "no \"image\"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture and a new collection for each case keep the counts below free of what earlier
    // cases left.
    LogCapture log;
    SpriteCollection out;
    EXPECT_EQ(ParseSpriteCollection(c.json, "Prefabs/SpriteCollections/Bad.json", out), c.parses);
    EXPECT_EQ(out.sprites.size(), c.sprites);
    // Exactly one warning per damaged text: a second message about the same fault fails too. The
    // assertion also guards the [0] below.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("Prefabs/SpriteCollections/Bad.json"), std::string::npos);
    EXPECT_TRUE(log.Contains(c.warning));
  }
}

TEST(AtlasTest, MissingPictureOrCollectionWarnsOnceAndGivesThePlaceholder) {
  testing::TempAssets a;
  a.Write(
      "Prefabs/SpriteCollections/NoPng.json",
      R"({"name": "NoPng", "image": "NoPng.png", "sprites": [{"name": "s", "x": 0, "y": 0, "w": 4, "h": 4}]})");
  LogCapture log;
  const SpriteCollection* c = SpriteCollections::Get("NoPng");
  // The second request must not log the missing picture again, which the count of 1 below checks.
  SpriteCollections::Get("NoPng");
  EXPECT_TRUE(c->texture->Missing());
  EXPECT_EQ(c->texture->PixelRgba(0, 0), 0xff00ffffu);
  EXPECT_EQ(log.Count("Prefabs/SpriteCollections/NoPng.png: picture not found"), 1u);

  const SpriteCollection* none = SpriteCollections::Get("Nowhere");
  EXPECT_TRUE(none->sprites.empty());
  EXPECT_TRUE(none->texture->Missing());
  EXPECT_TRUE(log.Contains("Prefabs/SpriteCollections/Nowhere.json: sprite collection not found"));
  // One warning for the picture and one for the unknown collection, over three Get calls.
  EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST(AtlasTest, DamagedPngIsThePlaceholder) {
  testing::TempAssets a;
  a.Write("Prefabs/SpriteCollections/Junk.png", "not a png at all");
  LogCapture log;
  // Load gives a texture even when decoding fails, so callers can draw it without a null check.
  Texture* t = TextureCache::Load("Prefabs/SpriteCollections/Junk.png");
  EXPECT_TRUE(t->Missing());
  EXPECT_EQ(t->PixelRgba(5, 5), 0xff00ffffu);
  EXPECT_TRUE(log.Contains("Prefabs/SpriteCollections/Junk.png: not a readable picture"));
}

// A picture too large for a phone's memory is refused from its header, before anything is decoded:
// one warning, and the game draws on with the placeholder.
TEST(AtlasTest, APictureTooLargeIsRefusedBeforeItIsDecoded) {
  testing::TempAssets a;
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  huge += std::string("\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0", 13);  // 5000 x 5000, RGBA
  huge += std::string(64, '\0');
  a.Write("Huge.png", huge);
  LogCapture log;
  Texture* t = TextureCache::Load("Huge.png");
  EXPECT_TRUE(t->Missing());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_TRUE(
      log.Contains("Huge.png: a picture of 5000 x 5000 texels, more than the 16777216 a picture may have"))
      << log.Warnings()[0];
}

TEST(AtlasTest, PixelTexturesFollowTheirVersion) {
  std::vector<uint8_t> px = {1, 2, 3, 4};
  int owner = 0;
  Texture* t = TextureCache::FromPixels(&owner, 0, 1, 1, px.data(), 7);
  EXPECT_EQ(t->PixelRgba(0, 0), 0x01020304u);
  // The vector is changed in place, so the old value read below shows that the texture holds its
  // own copy of the pixels.
  px = {9, 9, 9, 9};
  TextureCache::FromPixels(&owner, 0, 1, 1, px.data(), 7);  // same version: not copied again
  EXPECT_EQ(t->PixelRgba(0, 0), 0x01020304u);
  // A new version refreshes the existing texture instead of making another, so pointers held from
  // before stay good and show the new pixels.
  EXPECT_EQ(TextureCache::FromPixels(&owner, 0, 1, 1, px.data(), 8), t);
  EXPECT_EQ(t->PixelRgba(0, 0), 0x09090909u);
  // The cache knows the owner by the address of a local variable. It is forgotten before that
  // address can be reused by something else.
  TextureCache::Forget(&owner);
}

// Glyph pages are kept as coverage, a byte a pixel, and drawn as white with the coverage as alpha: the
// same before a CPU renderer takes the page and after a change goes straight into its copy.
TEST(AtlasTest, CoverageTexturesAreWhiteWithTheirCoverageAsAlpha) {
  std::vector<uint8_t> coverage = {0, 7, 200, 255, 1, 128};
  int owner = 0;
  Texture* t = TextureCache::FromCoverage(&owner, 0, 3, 2, coverage.data(), 1);
  auto everyPixel = [&] {
    std::vector<uint32_t> px;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) px.push_back(t->PixelRgba(x, y));
    return px;
  };
  EXPECT_EQ(everyPixel(), (std::vector<uint32_t>{0xffffff00u, 0xffffff07u, 0xffffffc8u, 0xffffffffu,
                                                 0xffffff01u, 0xffffff80u}));
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(t->Upload(r), nullptr);
  coverage[0] = 99;
  EXPECT_EQ(TextureCache::FromCoverage(&owner, 0, 3, 2, coverage.data(), 2), t);
  EXPECT_EQ(everyPixel(), (std::vector<uint32_t>{0xffffff63u, 0xffffff07u, 0xffffffc8u, 0xffffffffu,
                                                 0xffffff01u, 0xffffff80u}));
  TextureCache::ReleaseUploads();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  EXPECT_EQ(t->PixelRgba(0, 0), 0xffffff63u);
  TextureCache::Forget(&owner);
}

// A picture drawn by a CPU renderer is held once, in the renderer's copy: its pixels, opacity and
// mirrored copy read the same before the upload, while the renderer holds them and after it goes.
TEST(AtlasTest, APictureHeldByACpuRendererReadsTheSame) {
  testing::TempAssets a;
  a.Png("Pic.png", 70, 3, {{0, 0, 70, 3, 0x10203040}, {5, 1, 60, 2, 0xa0b0c0ff}, {69, 0, 1, 1, 0x01020380}});
  Texture* t = TextureCache::Load("Pic.png");
  ASSERT_FALSE(t->Missing());
  auto everyPixel = [&] {
    std::vector<uint32_t> px;
    for (int y = 0; y < t->Height(); ++y)
      for (int x = 0; x < t->Width(); ++x) px.push_back(t->PixelRgba(x, y));
    return px;
  };
  const std::vector<uint32_t> before = everyPixel();
  EXPECT_EQ(before[1 * 70 + 5], 0xa0b0c0ffu);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(t->Upload(r), nullptr);
  EXPECT_EQ(everyPixel(), before);
  EXPECT_TRUE(t->Opaque(5, 1, 60, 2));
  EXPECT_FALSE(t->Opaque(4, 1, 60, 2));
  SDL_Texture* mirrored = t->UploadMirrored(r);
  ASSERT_NE(mirrored, nullptr);
  TextureCache::ReleaseUploads();  // the renderer goes: the pixels come back here
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  EXPECT_EQ(everyPixel(), before);
}

// Scaled copies stay within five screens of the target: a new one pushes out the longest unused, which
// is made again at once when asked for (as if it had been kept); those drawn just now are kept even past
// the budget.
TEST(AtlasTest, ScaledCopiesStayWithinTheirBudget) {
  testing::TempAssets a;
  testing::WriteTestAtlas(a);
  Texture* t = TextureCache::Load("Prefabs/SpriteCollections/Test.png");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  const int64_t budget = 5 * 8 * 8 * 4, start = TextureCache::ScaledBytes();
  const PixelRect red{0, 0, 16, 16}, green{16, 0, 16, 16};
  auto copy = [&](const PixelRect& from, int side) { return t->UploadScaled(r, from, false, side, side); };
  EXPECT_EQ(copy(red, 12), nullptr);  // a size asked for once: no copy yet
  TextureCache::NextFrame();
  EXPECT_NE(copy(red, 12), nullptr);
  EXPECT_EQ(TextureCache::ScaledBytes() - start, 12 * 12 * 4);
  TextureCache::NextFrame();
  TextureCache::NextFrame();
  copy(green, 14);
  TextureCache::NextFrame();
  EXPECT_NE(copy(green, 14), nullptr);  // the red copy, unused, made room
  EXPECT_EQ(TextureCache::ScaledBytes() - start, 14 * 14 * 4);
  TextureCache::NextFrame();
  EXPECT_NE(copy(red, 12), nullptr);    // made again at once
  EXPECT_NE(copy(green, 14), nullptr);  // drawn in the last frames: kept past the budget
  EXPECT_GT(TextureCache::ScaledBytes() - start, budget);
  TextureCache::ReleaseUploads();
  EXPECT_EQ(TextureCache::ScaledBytes(), 0);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// The opacity answer for every rectangle of a picture with clear, half-clear and opaque texels, wider
// than one 64-texel word, against a look at each texel; and again after the pixels change.
TEST(AtlasTest, OpacityOfEveryRectangleMatchesItsTexels) {
  const int w = 140, h = 9;
  std::vector<uint8_t> px(w * h * 4, 255);
  auto alphaAt = [&](int x, int y) -> uint8_t& { return px[(y * w + x) * 4 + 3]; };
  for (int x = 0; x < w; ++x) alphaAt(x, 0) = 0;  // a clear row
  alphaAt(3, 2) = 254;                            // one texel just short of opaque
  alphaAt(63, 4) = alphaAt(64, 4) = 10;           // astride a word's edge
  alphaAt(139, 6) = 0;                            // the last texel of a row
  for (int x = 70; x < 100; ++x) alphaAt(x, 8) = static_cast<uint8_t>(x);
  int owner = 0;
  for (uint64_t version : {1u, 2u}) {
    if (version == 2) alphaAt(100, 3) = 0;
    Texture* t = TextureCache::FromPixels(&owner, 0, w, h, px.data(), version);
    const int xs[] = {-5, 0, 2, 3, 4, 60, 63, 64, 65, 70, 99, 100, 101, 128, 138, 139, 140, 150};
    for (int y = -1; y <= h; ++y)
      for (int rh : {1, 2, 3, 9, 20})
        for (int x : xs)
          for (int x2 : xs) {
            if (x2 <= x) continue;
            const int x0 = std::max(x, 0), x1 = std::min(x2, w), y0 = std::max(y, 0),
                      y1 = std::min(y + rh, h);
            bool want = x1 > x0 && y1 > y0;
            for (int py = y0; py < y1; ++py)
              for (int qx = x0; qx < x1; ++qx) want = want && alphaAt(qx, py) == 255;
            ASSERT_EQ(t->Opaque(x, y, x2 - x, rh), want)
                << x << "," << y << " " << x2 - x << "x" << rh << " version " << version;
          }
  }
  TextureCache::Forget(&owner);
}

// A run of a row is opaque, clear or mixed as its texels are: every run of every row of a picture with
// opaque, clear and half-clear texels in one row and across a word's edge, against a look at each texel.
TEST(AtlasTest, EveryRunOfARowIsOpaqueClearOrMixedAsItsTexels) {
  const int w = 140, h = 5;
  std::vector<uint8_t> px(w * h * 4, 255);
  auto alphaAt = [&](int x, int y) -> uint8_t& { return px[(y * w + x) * 4 + 3]; };
  for (int x = 0; x < w; ++x) alphaAt(x, 0) = 0;         // clear
  for (int x = 10; x < 70; ++x) alphaAt(x, 1) = 0;       // clear astride a word's edge
  for (int x = 20; x < 30; ++x) alphaAt(x, 2) = 0;       // opaque, clear, opaque again
  alphaAt(64, 2) = 128;                                  // and one half-clear texel
  for (int x = 0; x < w; ++x) alphaAt(x, 3) = x == 139;  // clear but for a faint last texel
  int owner = 0;
  Texture* t = TextureCache::FromPixels(&owner, 0, w, h, px.data(), 1);
  const AlphaRows& rows = t->Rows();
  for (int y = 0; y < h; ++y)
    for (int x0 = 0; x0 < w; ++x0)
      for (int x1 = x0 + 1; x1 <= w; ++x1) {
        bool opaque = true, clear = true;
        for (int x = x0; x < x1; ++x) {
          opaque = opaque && alphaAt(x, y) == 255;
          clear = clear && alphaAt(x, y) == 0;
        }
        const RowKind want = opaque ? RowKind::Opaque : clear ? RowKind::Clear : RowKind::Mixed;
        ASSERT_EQ(rows.Kind(y, x0, x1), want) << "row " << y << " [" << x0 << ", " << x1 << ")";
      }
  TextureCache::Forget(&owner);
}

}  // namespace
}  // namespace vel
