/*
 * Tests the helpers that build view masks and sprites from templates. SetUp writes small templates
 * and atlases, sets a screen of 20 × 20 units and creates the object "View" as parent; the tests
 * then call a helper and read back names, rectangles, anchors and colliders. One test goes on to
 * draw a picture and measure what the masks leave of it. The expected numbers come from half the
 * screen, 10 units, and from the atlas's 16 pixels a unit.
 */
#include "view/utils.h"

#include <gtest/gtest.h>

#include "../video/video_fixture.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/scene_loader.h"
#include "platform/video/render_system.h"
#include "platform/video/view_mask.h"

namespace vel {
namespace {

class UtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Instance().Add<BoxCollider>();
    // Templates are remembered by path, and each test writes its own files to a new folder, so
    // those of the test before have to go first.
    SceneLoader::ForgetTemplates();
    testing::WriteTestAtlas(assets);
    // The collider is off in the template, so one found switched on was switched on by the helper.
    assets.Write("Prefabs/Common/ViewMask.json", R"({"name": "Mask", "components": [
      {"type": "ViewMask"}, {"type": "BoxCollider", "enabled": false}]})");
    assets.Write("Prefabs/Collections/VelmiraCollection.json", R"({"name": "Sprite", "components": [
      {"type": "SlicedSprite", "collection": "Test", "spriteName": "frame", "dimensions": [32, 32]},
      {"type": "BoxCollider"}]})");
    // Has no collider, unlike the default template, for the test where the helper must add one.
    assets.Write("Prefabs/Collections/Plain.json", R"({"name": "Plain", "components": [
      {"type": "SlicedSprite", "collection": "Test", "spriteName": "red"}]})");
    assets.Write("Prefabs/Elsewhere/Wide.json", R"({"name": "Wide", "components": [
      {"type": "SlicedSprite", "collection": "Test", "spriteName": "frame"}]})");
    // This "Wide" is a sprite collection; the template of the same name above draws from "Test".
    // Its one sprite spans the red and the green block, 32 × 16 pixels.
    assets.Write("Prefabs/SpriteCollections/Wide.json", R"({"name": "Wide", "image": "Test.png", "sprites": [
      {"name": "bar", "x": 0, "y": 0, "w": 32, "h": 16}]})");
    // Static values that outlast the test, set here so that no other test's screen size is used.
    MCtrl::ScreenHeightUnSafe = 20;
    MCtrl::ScreenWidth = 20;
    parent = cw.world.CreateObject("View")->transform();
  }
  testing::TempAssets assets;
  testing::CameraWorld cw;
  Transform* parent = nullptr;
};

TEST_F(UtilsTest, VerticalMasksReachFromTheViewEdgesPastTheScreen) {
  struct Case {
    bool isUpper;
    float topY, topH, bottomY, bottomH;
  };
  // With isUpper false the parent is the middle of the view: edges at 5 and -5, and masks of 10 -
  // 5 + 1 = 6 units, the 1 reaching past the screen. With isUpper true it is the top edge: the
  // upper mask is 10 - 0 + 1 = 11 high, and the lower one starts at -10 with 10 - 10 + 1 = 1.
  for (const Case& c : {Case{false, 5, 6, -5, 6}, Case{true, 0, 11, -10, 1}}) {
    SCOPED_TRACE(c.isUpper);
    Transform* bottomTrf = nullptr;
    auto masks =
        Utils::AddVerticalMaskForView(parent, {8, 10}, 2, bottomTrf, c.isUpper, nullptr, true, false);
    ASSERT_NE(masks[0], nullptr);
    ASSERT_NE(masks[1], nullptr);
    ViewMask *top = masks[0], *bottom = masks[1];
    EXPECT_EQ(top->name(), Utils::kTopMaskName);
    EXPECT_EQ(bottom->name(), Utils::kBottomMaskName);
    EXPECT_EQ(bottomTrf, bottom->transform());
    EXPECT_EQ(top->transform()->Parent(), parent);
    // The depth of 2 goes into the mask's own field; the object's z stays 0.
    EXPECT_EQ(top->transform()->LocalPosition(), Vector3(0, c.topY, 0));
    EXPECT_EQ(top->size, Vector2(8, c.topH));
    EXPECT_EQ(top->anchor, SpriteAnchor::LowerCenter);
    EXPECT_EQ(bottom->transform()->LocalPosition(), Vector3(0, c.bottomY, 0));
    EXPECT_EQ(bottom->size, Vector2(8, c.bottomH));
    EXPECT_EQ(bottom->anchor, SpriteAnchor::UpperCenter);
    EXPECT_EQ(top->WorldRect(), (Rect{-4, c.topY, 8, c.topH}));
    EXPECT_EQ(bottom->WorldRect(), (Rect{-4, c.bottomY - c.bottomH, 8, c.bottomH}));
    EXPECT_FLOAT_EQ(top->depth, 2);
    // The two flags passed last are for the bottom mask first, then the top one.
    EXPECT_FALSE(top->GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(bottom->GetComponent<BoxCollider>()->Enabled());
    // The parent is used again by the next case, which would otherwise find the first pair still
    // under it.
    cw.world.DestroyImmediate(top->gameObject());
    cw.world.DestroyImmediate(bottom->gameObject());
  }
}

TEST_F(UtilsTest, VerticalMasksMeasureTheParentInItsBase) {
  Transform* base = cw.world.CreateObject("Menu")->transform();
  base->SetPosition({0, 10, 0});
  parent->SetParent(base, false);
  parent->SetLocalPosition({0, 2, 0});  // world y 12, y 2 in the base
  Transform* bottomTrf = nullptr;
  auto masks = Utils::AddVerticalMaskForView(parent, {8, 10}, 0, bottomTrf, false, base, false, false);
  // The view's top edge is at 2 + 5 = 7 in the base, which leaves 10 - 7 + 1 = 4. World y 12 would
  // put the edge at 17, beyond the screen.
  EXPECT_EQ(masks[0]->size.y, 20 / 2 - (5 + 2) + 1);
  // The bottom edge is at 2 - 5 = -3, so 7 units to the screen's end and 1 more make 8.
  EXPECT_EQ(masks[1]->size.y, 2 - 5 + 20 / 2 + 1);
}

TEST_F(UtilsTest, HorizontalMasksCoverFromTheViewToTheScreenSides) {
  Utils::AddHorizontalMaskForView(parent, {10, 4}, 1, true, false);
  auto* left = cw.world.Find("View/" + std::string(Utils::kLeftMaskName))->GetComponent<ViewMask>();
  auto* right = cw.world.Find("View/" + std::string(Utils::kRightMaskName))->GetComponent<ViewMask>();
  // The view ends at x -5 and the screen at -10, which leaves 5 units. Unlike the vertical masks
  // these stop exactly at the screen's side.
  EXPECT_EQ(left->WorldRect(), (Rect{-10, -2, 5, 4}));
  EXPECT_EQ(right->WorldRect(), (Rect{5, -2, 5, 4}));
  // Here the depth of 1 moves the object itself to z -1, towards the camera.
  EXPECT_EQ(left->transform()->LocalPosition(), Vector3(-10, 0, -1));
  EXPECT_TRUE(left->GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(right->GetComponent<BoxCollider>()->Enabled());
}

TEST_F(UtilsTest, SingleMaskTakesItsNameOrTheDefault) {
  ViewMask* m = Utils::AddMaskForView("", parent, {3, 2}, {1, 1, 0}, -2, SpriteAnchor::LowerLeft, false);
  EXPECT_EQ(m->name(), Utils::kDefaultMaskName);
  EXPECT_EQ(m->WorldRect(), (Rect{1, 1, 3, 2}));
  // Depth counts towards the camera, so -2 puts the plane at z 2.
  EXPECT_FLOAT_EQ(m->MaskDepth(), 2);
  EXPECT_EQ(Utils::AddMaskForView("Side", parent, {1, 1}, {}, 0, SpriteAnchor::MiddleCenter, true)->name(),
            "Side");
}

TEST_F(UtilsTest, MasksCutTextScrollingOutOfTheView) {
  // A picture in the view's plane scrolls up past the top mask (a little in front of that plane, as
  // the loading screen places them): less and less of it is drawn.
  Transform* bottomTrf = nullptr;
  Utils::AddVerticalMaskForView(parent, {8, 2}, 0.16f, bottomTrf, false, nullptr, false, false);
  GameObject* text = cw.world.CreateObject("Text", parent);
  auto* s = text->AddComponent<Sprite>();
  s->collection = "Test";
  s->SetSprite("red");  // one unit square
  // Two units high, the same as the view, so that position 0 just fits between the masks.
  s->scale = {2, 2, 1};
  auto drawnHeight = [&](float y) {
    text->transform()->SetLocalPosition({0, y, 0});
    DrawList list;
    RenderSystem::Build(cw.world, *cw.camera, 64, 64, list);
    // Start values beyond any vertex, so the first one replaces both. Pixel y grows downwards, so
    // the top is the smallest.
    float top = 1e9f, bottom = -1e9f;
    for (auto& v : list.Vertices()) {
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
    return list.Vertices().empty() ? 0.0f : (bottom - top) / 16;  // 16 px a unit
  };
  EXPECT_FLOAT_EQ(drawnHeight(0), 2);  // fits the band -1 .. 1 exactly
  // The picture spans -0.5 .. 1.5 and is cut at 1, which leaves 1.5. Masks shorten the quads
  // themselves, so the vertices show it.
  EXPECT_FLOAT_EQ(drawnHeight(0.5f), 1.5f);
  EXPECT_FLOAT_EQ(drawnHeight(1.5f), 0.5f);
  EXPECT_FLOAT_EQ(drawnHeight(3), 0);
  EXPECT_FLOAT_EQ(drawnHeight(-1.5f), 0.5f);
}

TEST_F(UtilsTest, CollectionNamesBecomeTemplatePaths) {
  // An empty name means the default collection, a short name is looked up in its folder, and a
  // full path is kept.
  EXPECT_EQ(Utils::CollectionPath(""), "Prefabs/Collections/VelmiraCollection");
  EXPECT_EQ(Utils::CollectionPath("Plain"), "Prefabs/Collections/Plain");
  EXPECT_EQ(Utils::CollectionPath("Prefabs/Elsewhere/Wide"), "Prefabs/Elsewhere/Wide");
}

TEST_F(UtilsTest, SpriteFromCollectionIsSizedBorderedAndNamed) {
  struct Case {
    float border, expected;
  };
  // The border is a fraction of the sprite and is held to 0 .. 1. Zero really means none: it
  // replaces the 0.25 that "frame" has in the atlas.
  for (Case c : {Case{1.7f, 1}, Case{-0.5f, 0}, Case{0, 0}, Case{0.25f, 0.25f}}) {
    GameObject* go = Utils::CreateSpriteFromCollection("Btn", parent, {40, 20}, "", "", c.border,
                                                       SpriteAnchor::LowerLeft, false, false);
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<SlicedSprite>();
    // An empty sprite name leaves the one from the template.
    EXPECT_EQ(s->spriteName, "frame");
    for (int side = 0; side < 4; ++side) EXPECT_FLOAT_EQ(s->EffectiveBorder(side), c.expected) << c.border;
    EXPECT_EQ(s->dimensions, Vector2(40, 20));
    EXPECT_EQ(s->anchor, SpriteAnchor::LowerLeft);
    EXPECT_EQ(go->name, "Btn");
    EXPECT_EQ(go->transform()->Parent(), parent);
    auto* box = go->GetComponent<BoxCollider>();  // the template's own: fitted and switched off
    EXPECT_FALSE(box->Enabled());
    // The collider is fitted in units although the size is given in pixels: 40 / 16 = 2.5 and 20 /
    // 16 = 1.25.
    EXPECT_EQ(box->size, Vector3(2.5f, 1.25f, 0));
    cw.world.DestroyImmediate(go);
  }
}

TEST_F(UtilsTest, SpriteFromCollectionKeepsProportionAndAddsAProtectingCollider) {
  GameObject* go = Utils::CreateSpriteFromCollection("Bar", nullptr, {64, 64}, "Prefabs/Elsewhere/Wide", "",
                                                     0, SpriteAnchor::MiddleCenter, true, true);
  ASSERT_NE(go, nullptr);
  auto* s = go->GetComponent<SlicedSprite>();
  EXPECT_EQ(s->dimensions, Vector2(64, 64));  // "frame" is square
  // "Plain" names "red" and has no collider: the sprite argument replaces the name, and the last
  // flag makes the helper add a collider, 64 / 16 = 4 units a side.
  s = Utils::CreateSpriteFromCollection("Red", nullptr, {64, 64}, "Plain", "green", 0,
                                        SpriteAnchor::MiddleCenter, true, true)
          ->GetComponent<SlicedSprite>();
  EXPECT_EQ(s->spriteName, "green");
  auto* box = s->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Enabled());
  EXPECT_EQ(box->size, Vector3(4, 4, 0));
  EXPECT_EQ(box->center, Vector3(0, 0, 0));
}

TEST_F(UtilsTest, SpriteProportionFollowsTheSwitchedSprite) {
  assets.Write("Prefabs/Collections/WideSet.json", R"({"name": "W", "components": [
    {"type": "SlicedSprite", "collection": "Wide", "spriteName": "bar"}]})");
  // The aspect comes from the sprite in use, not from the size asked for: the width stays 64 and
  // the height becomes 64 / 2.
  auto* s = Utils::CreateSpriteFromCollection("W", nullptr, {64, 64}, "WideSet", "", 0,
                                              SpriteAnchor::MiddleCenter, true, false)
                ->GetComponent<SlicedSprite>();
  EXPECT_EQ(s->dimensions, Vector2(64, 32));  // 32 × 16 sprite: aspect 2
}

TEST_F(UtilsTest, AMissingCollectionTemplateWarnsAndGivesNothing) {
  LogCapture log;
  EXPECT_EQ(Utils::CreateSpriteFromCollection("X", parent, {1, 1}, "Nope", "", 0, SpriteAnchor::MiddleCenter,
                                              false, false),
            nullptr);
  // ASSERT stops the test here if nothing was logged, before [0] is read. The warning shows the
  // full path made from the short name.
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Warnings()[0], "! No collection by path = Prefabs/Collections/Nope");
}

}  // namespace
}  // namespace vel
