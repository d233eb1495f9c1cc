/*
 * Tests how plain, sliced and clipped sprites, the animator and the view mask turn atlas data into
 * rectangles, texture coordinates, vertex colours and frames. Make hangs a renderer on a new
 * object, and Drawn lets one renderer fill a draw list of its own, without RenderSystem. The
 * expected numbers follow from the atlas of WriteTestAtlas, 64 pixels wide at 16 pixels a unit: u
 * is a pixel column over 64, and a length in units is pixels over 16.
 */
#include "platform/video/sprite.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/video/draw_list.h"
#include "platform/video/sprite_animator.h"
#include "platform/video/view_mask.h"
#include "video_fixture.h"

namespace vel {
namespace {

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteTestAtlas(assets); }
  // The sprite's name also names the object. T may be a subclass, whose own fields the test sets
  // afterwards.
  template <class T = Sprite>
  T* Make(const std::string& sprite, Vector3 pos = {0, 0, 0}) {
    GameObject* go = cw.world.CreateObject(sprite);
    go->transform()->SetPosition(pos);
    T* s = go->AddComponent<T>();
    s->collection = "Test";
    s->SetSprite(sprite);
    return s;
  }
  DrawList Drawn(Renderable* r) {
    DrawList l;
    // The view starts at -8, so world x 2 lands on pixel 2 + 8 = 10.
    l.Begin({-8, -8, 16, 16}, 16, 16);  // one pixel a unit
    r->Draw(l);
    return l;
  }
  testing::TempAssets assets;
  testing::CameraWorld cw;
};

TEST_F(SpriteTest, PivotPlacesTheSpriteAndNegativeScaleFlipsIt) {
  Sprite* red = Make("red", {2, 3, 0});
  EXPECT_EQ(red->WorldBounds(), (Rect{1.5f, 2.5f, 1, 1}));
  Sprite* green = Make("green", {2, 3, 0});  // pivot at its bottom-left
  EXPECT_EQ(green->WorldBounds(), (Rect{2, 3, 1, 1}));
  // The flip turns about the pivot, here the left edge at x 2, so the bounds move from 2 .. 3 to 1
  // .. 2.
  green->SetScale({-1, 1, 1});
  EXPECT_EQ(green->WorldBounds(), (Rect{1, 3, 1, 1}));
  // Flipped: the left edge of the picture (u = 16/64) is now drawn on the right.
  DrawList l = Drawn(green);
  ASSERT_EQ(l.QuadCount(), 1);
  const DrawVertex& bottomLeft = l.Vertices()[0];
  EXPECT_FLOAT_EQ(bottomLeft.x, 10);  // world x 2 -> pixel 10
  EXPECT_FLOAT_EQ(bottomLeft.u, 16.0f / 64);
  EXPECT_FLOAT_EQ(l.Vertices()[3].x, 9);  // the picture's right edge lies one unit to the left
  EXPECT_FLOAT_EQ(l.Vertices()[3].u, 32.0f / 64);
}

TEST_F(SpriteTest, ColourAndAlphaTintTheVertices) {
  Sprite* s = Make("red");
  s->SetColor({0.5f, 1, 1, 1});
  s->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(s->GetColor().a, 0.25f);
  DrawList l = Drawn(s);
  // 0.5 × 255 = 127.5 becomes 128 and 0.25 × 255 = 63.75 becomes 64. SetAlpha has replaced the
  // alpha of 1 given by SetColor.
  EXPECT_EQ(l.Vertices()[0].color, (Color32{128, 255, 255, 64}));
}

TEST_F(SpriteTest, AMissingSpriteNameWarnsOnceAndDrawsMagenta) {
  LogCapture log;
  Sprite* a = Make("nothing_here");
  Sprite* b = Make("nothing_here");
  EXPECT_EQ(log.Count("collection \"Test\" has no sprite \"nothing_here\""), 1u);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(a->WorldBounds(), (Rect{-0.5f, -0.5f, 1, 1}));
  DrawList l = Drawn(b);
  ASSERT_EQ(l.QuadCount(), 1);
  EXPECT_EQ(l.Batches()[0].texture, TextureCache::Magenta());
  EXPECT_EQ(l.Vertices()[0].color, (Color32{255, 0, 255, 255}));
  EXPECT_TRUE(b->SetSprite("red"));
  EXPECT_EQ(Drawn(b).Vertices()[0].color, (Color32{255, 255, 255, 255}));
}

TEST_F(SpriteTest, SlicedCornersKeepTheirSizeAtEveryDimension) {
  auto* s = Make<SlicedSprite>("frame");
  for (Vector2 dims : {Vector2(32, 32), Vector2(64, 32), Vector2(160, 96)}) {
    SCOPED_TRACE(dims.x);
    s->dimensions = dims;
    s->Rebuild();
    std::vector<LocalQuad> q;
    s->BuildQuads(q);
    // Three rows of three from the bottom left: 0 is the first corner, 4 the centre, 8 the
    // opposite corner. From q[0] to q[8] the whole width is measured, 160 px being 10 units.
    ASSERT_EQ(q.size(), 9u);
    // Corners are the atlas's 8 px borders: half a unit.
    EXPECT_FLOAT_EQ(q[0].max.x - q[0].min.x, 0.5f);
    EXPECT_FLOAT_EQ(q[8].max.y - q[8].min.y, 0.5f);
    EXPECT_FLOAT_EQ(q[8].max.x - q[0].min.x, dims.x / 16);
    EXPECT_FLOAT_EQ(q[4].uvMin.x, 40.0f / 64);  // the centre starts after the border
  }
}

TEST_F(SpriteTest, SlicedAnchorsAndBorders) {
  auto* s = Make<SlicedSprite>("frame");
  // 32 × 16 px are 2 × 1 units. The anchor says which point of that rectangle lies on the origin,
  // so UpperRight starts at (-2, -1).
  s->dimensions = {32, 16};
  struct Case {
    SpriteAnchor anchor;
    Rect bounds;
  };
  const Case cases[] = {
      {SpriteAnchor::LowerLeft, {0, 0, 2, 1}},         {SpriteAnchor::LowerCenter, {-1, 0, 2, 1}},
      {SpriteAnchor::MiddleCenter, {-1, -0.5f, 2, 1}}, {SpriteAnchor::MiddleRight, {-2, -0.5f, 2, 1}},
      {SpriteAnchor::UpperLeft, {0, -1, 2, 1}},        {SpriteAnchor::UpperRight, {-2, -1, 2, 1}}};
  for (const Case& c : cases) {
    s->anchor = c.anchor;
    EXPECT_EQ(s->LocalBounds(), c.bounds) << static_cast<int>(c.anchor);
  }
  EXPECT_FLOAT_EQ(s->EffectiveBorder(0), 0.25f);  // 8 of 32 px, from the atlas
  s->SetBorders(0, 0, 0, 0);
  std::vector<LocalQuad> q;
  s->BuildQuads(q);
  EXPECT_EQ(q.size(), 1u);  // no borders: one stretched quad
}

TEST_F(SpriteTest, ClippedSpriteShowsItsPart) {
  auto* s = Make<ClippedSprite>("frame");
  // The clip is given in fractions of the sprite. Half of the 32 px frame leaves columns 32 .. 48
  // of the atlas and x -1 .. 0 of -1 .. 1.
  s->SetClipRect({0, 0, 0.5f, 1});
  EXPECT_EQ(s->LocalBounds(), (Rect{-1, -1, 1, 2}));
  std::vector<LocalQuad> q;
  s->BuildQuads(q);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].uvMin.x, 32.0f / 64);
  EXPECT_FLOAT_EQ(q[0].uvMax.x, 48.0f / 64);
  s->SetClipRect({0.5f, 0.5f, 2, 2});  // clamped to the sprite
  EXPECT_EQ(s->LocalBounds(), (Rect{0, 0, 1, 1}));
}

TEST_F(SpriteTest, AnimatorPlaysStopsAndChangesItsFrameRate) {
  Sprite* s = Make("red");
  auto* anim = s->gameObject()->AddComponent<SpriteAnimator>();
  anim->clip = "blink";
  anim->playAutomatically = false;
  // A step with playAutomatically off shows that the clip waits for Play.
  cw.world.Step(0.05f);
  EXPECT_FALSE(anim->IsPlaying());
  anim->Play();
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(anim->ClipFps(), 10);
  // At 10 frames a second 0.11 s is frame 1, "green"; 0.21 s is frame 2, which loops round to
  // "red".
  cw.world.Step(0.11f);
  EXPECT_EQ(s->spriteName, "green");
  cw.world.Step(0.1f);
  EXPECT_EQ(s->spriteName, "red");
  // The time already played is kept and read at the new rate; the clip does not start over.
  anim->SetClipFps(100);
  EXPECT_FLOAT_EQ(anim->ClipFps(), 100);
  cw.world.Step(0.01f);  // 0.22 s at 100 a second: frame 22, even
  EXPECT_EQ(s->spriteName, "red");
  anim->Stop();
  cw.world.Step(0.5f);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(s->spriteName, "red");

  EXPECT_TRUE(anim->Play("once"));
  // Three frames at 10 a second last 0.3 s, which the two steps reach together.
  cw.world.Step(0.15f);
  cw.world.Step(0.15f);
  EXPECT_EQ(s->spriteName, "frame");
  EXPECT_FALSE(anim->IsPlaying());  // a clip played once stops on its last frame

  LogCapture log;
  EXPECT_FALSE(anim->Play("nope"));
  // A plain Play after the failed one must add no second warning about "nope".
  anim->Play();
  EXPECT_EQ(log.Count("no clip \"nope\""), 1u);
}

TEST_F(SpriteTest, ViewMaskRectangleFollowsAnchorAndFitsItsCollider) {
  GameObject* go = cw.world.CreateObject("Mask");
  go->transform()->SetPosition({1, 2, 0});
  auto* box = go->AddComponent<BoxCollider>();
  auto* m = go->AddComponent<ViewMask>();
  m->size = {4, 2};
  m->depth = -1;
  m->anchor = SpriteAnchor::UpperCenter;
  m->Rebuild();
  // The anchor is the middle of the top edge, so from (1, 2) the 4 × 2 rectangle reaches x -1 .. 3
  // and y 0 .. 2.
  EXPECT_EQ(m->WorldRect(), (Rect{-1, 0, 4, 2}));
  EXPECT_FLOAT_EQ(m->MaskDepth(), 1);  // a negative depth puts the plane behind the object
  // The collider's centre is relative to the object: half the height down, and 1 along z to lie in
  // the mask's plane.
  EXPECT_EQ(box->center, Vector3(0, -1, 1));
  EXPECT_EQ(box->size, Vector3(4, 2, 0));
}

}  // namespace
}  // namespace vel
