/*
 * Checks a progress bar made of a frame sprite and a fill sprite by reading back their sizes,
 * scales, colours and positions. Make builds a bar in the normal or the simple layout, and
 * FillPercent turns the state of its sprites into a percentage to compare with the one given to
 * SetProgress. Animated changes need Frames to run, while with the animate flag off the result is
 * read straight after the call.
 */
#include "menu/loading_indicator.h"

#include <gtest/gtest.h>

#include "menu/menu_sprites.h"
#include "menu_world.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

class LoadingIndicatorTest : public MenuWorldTest {
 protected:
  LoadingIndicator* Make(bool simple, Vector3 at = {0, 0, 0}, Vector2 size = {8, 1}) {
    LoadingIndicator* bar =
        LoadingIndicator::CreateNewObj(parent->transform(), size, at, {0, 1, 0, 1}, {1, 1, 1, 1}, simple);
    EXPECT_NE(bar, nullptr);
    return bar;
  }
  // The fill's shown width as a share of the frame's, in percent.
  static float FillPercent(LoadingIndicator* bar) {
    // Size times local x scale gives the width inside the bar, so a scale on a parent cannot
    // disturb the ratio. A fill 4 wide in a frame 8 wide gives 50.
    const float fill = MenuSprites::Size(*bar->indicatorSpr.Get()).x * bar->indicatorSpr->GetScale().x;
    const float frame = MenuSprites::Size(*bar->borderSpr.Get()).x * bar->borderSpr->GetScale().x;
    return fill / frame * 100;
  }
};

TEST_F(LoadingIndicatorTest, TheFrameMeasuresTheSizeAndTheBarIsCentredOnItsPlace) {
  struct Case {
    const char* what;
    bool simple;
    Vector3 at, place;
    float coef;
    SpriteAnchor anchor;
  };
  // A normal bar hangs from its left end, so x moves back by half the width: 1 - 8 / 2 = -3. A
  // simple bar hangs from its middle and keeps x. A place of exact zeros comes out with y and z at
  // -2, while {1, 3, -1} keeps both.
  for (const Case& c :
       {Case{"normal at the origin", false, {0, 0, 0}, {-4, -2, -2}, 0.8f, SpriteAnchor::MiddleLeft},
        Case{"normal placed", false, {1, 3, -1}, {-3, 3, -1}, 0.8f, SpriteAnchor::MiddleLeft},
        Case{"simple at the origin", true, {0, 0, 0}, {0, -2, -2}, 1, SpriteAnchor::MiddleCenter},
        Case{"simple placed", true, {1, 3, -1}, {1, 3, -1}, 1, SpriteAnchor::MiddleCenter}}) {
    SCOPED_TRACE(c.what);
    LoadingIndicator* bar = Make(c.simple, c.at);
    ASSERT_NE(bar->borderSpr.Get(), nullptr);
    ASSERT_NE(bar->indicatorSpr.Get(), nullptr);
    EXPECT_EQ(bar->transform()->LocalPosition(), c.place);
    EXPECT_EQ(bar->indPerBrdCoef, c.coef);
    EXPECT_EQ(bar->borderSpr->anchor, c.anchor);
    // Both axes use the x scale alone, so a height of 1 comes out only if the sprite itself has
    // the bar's 8 to 1 proportions.
    const Vector2 shown = MenuSprites::Size(*bar->borderSpr.Get()) * bar->borderSpr->GetScale().x;
    EXPECT_NEAR(shown.x, 8, 1e-4f);
    EXPECT_NEAR(shown.y, 1, 1e-4f);
    // The fill starts as a square of the bar's height times the coefficient.
    const Vector2 fill = MenuSprites::Size(*bar->indicatorSpr.Get()) * bar->indicatorSpr->GetScale().x;
    EXPECT_NEAR(fill.x, c.coef, 1e-4f);
    EXPECT_NEAR(fill.y, c.coef, 1e-4f);
    EXPECT_EQ(bar->borderSpr->GetColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(bar->indicatorSpr->GetColor(), Color(0, 1, 0, 1));
  }
}

TEST_F(LoadingIndicatorTest, ProgressHidesBelowTwoAndClampsFromSevenToAHundred) {
  struct Case {
    float value, shown, last, alpha;
  };
  for (bool simple : {false, true}) {
    LoadingIndicator* bar = Make(simple);
    // One bar takes the values in turn, so going from 1.5 to 2 also shows a hidden fill coming
    // back, and going from 150 to -3 a full one disappearing.
    for (const Case& c : {Case{1.5f, 1.5f, 1.5f, 0}, Case{2, 7, 7, 1}, Case{5, 7, 7, 1}, Case{33, 33, 33, 1},
                          Case{150, 100, 100, 1}, Case{-3, -3, -3, 0}}) {
      SCOPED_TRACE(testing::Message() << (simple ? "simple " : "normal ") << c.value);
      bar->SetProgress(c.value, false);
      EXPECT_EQ(bar->iPercentLast, c.last);
      EXPECT_EQ(bar->indicatorSpr->GetColor().a, c.alpha);
      // A negative percentage has no width to compare. At 1.5 the fill is transparent, yet its
      // width still follows the value.
      if (c.shown > 0) {
        EXPECT_NEAR(FillPercent(bar), c.shown, 1e-3f);
      }
      // The simple bar is centred, so its fill has to start at minus half the width, -8 / 2 = -4,
      // to grow from the left end.
      if (simple) {
        EXPECT_EQ(bar->indicatorSpr->transform()->LocalPosition(), Vector3(-4, 0, -1));
      }
    }
  }
}

TEST_F(LoadingIndicatorTest, PartsApplyTheTruncatedShare) {
  LoadingIndicator* bar = Make(false);
  bar->SetSetPartsCount(3);
  EXPECT_EQ(bar->GetSetPartsCount(), 3);
  bar->SetProgressInPart(1, false);
  // One part of three is 33.33 percent, and the fraction is cut off.
  EXPECT_EQ(bar->iPercentLast, 33);
  bar->SetProgressInPart(3, false);
  EXPECT_EQ(bar->iPercentLast, 100);
  // With no parts there is no share to work out: the call warns once and the last percentage stays
  // at 100.
  bar->SetSetPartsCount(0);
  LogCapture log;
  bar->SetProgressInPart(1, false);
  EXPECT_EQ(bar->iPercentLast, 100);
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(LoadingIndicatorTest, AnAnimatedFillGrowsOverAThirdOfASecond) {
  LoadingIndicator* bar = Make(true);
  bar->SetProgress(50, true);
  Frames(3, 0.05f);
  // After 0.15 s the fill is between its starting square, 1 / 8 = 12.5 percent of the frame, and
  // the target of 50.
  const float mid = FillPercent(bar);
  EXPECT_GT(mid, 12.5f);
  EXPECT_LT(mid, 50);
  // Eight frames make 0.4 s, past the third of a second the animation takes.
  Frames(5, 0.05f);
  EXPECT_NEAR(FillPercent(bar), 50, 1e-3f);
}

TEST_F(LoadingIndicatorTest, UpdateWidthKeepsTheProgressWithoutAnimation) {
  for (bool simple : {false, true}) {
    SCOPED_TRACE(simple);
    LoadingIndicator* bar = Make(simple);
    const float fillX = bar->indicatorSpr->transform()->LocalPosition().x;
    // One frame leaves this animation unfinished, so UpdateWidth has to end it and jump to 50
    // percent of the new width.
    bar->SetProgress(50, true);
    Frames(1, 0.05f);
    bar->UpdateWidth(12);
    EXPECT_EQ(bar->_size.x, 12);
    EXPECT_NEAR(MenuSprites::Size(*bar->borderSpr.Get()).x * bar->borderSpr->GetScale().x, 12, 1e-4f);
    EXPECT_NEAR(FillPercent(bar), 50, 1e-3f);
    Frames(10, 0.05f);  // the earlier animation does not come back
    EXPECT_NEAR(FillPercent(bar), 50, 1e-3f);
    // The fill starts at the frame's left end.
    EXPECT_EQ(bar->indicatorSpr->transform()->LocalPosition().x, simple ? -6.0f : fillX);
  }
}

TEST_F(LoadingIndicatorTest, AMissingTemplateWarnsAndMakesNoBar) {
  // Templates are dropped along with the mounts, so that one loaded earlier cannot stand in for
  // the missing prefab.
  Resources::UnmountAll();
  SceneLoader::ForgetTemplates();
  LogCapture log;
  EXPECT_EQ(LoadingIndicator::CreateNewObj(parent->transform(), {8, 1}, {}, {}, {}, false), nullptr);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Prefabs/Common/LoadingIndicator"), std::string::npos);
}

}  // namespace
}  // namespace vel
