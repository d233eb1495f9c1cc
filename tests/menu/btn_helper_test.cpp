/*
 * Exercises BtnHelper, a menu button made of a text label and a box collider, through its two ways
 * of receiving input. An ordinary button answers pointer down, up and click calls and changes
 * colour. A button in the static btnsList ignores those and fires its callback through
 * TouchBeginAll and TouchEndAll, which follow one finger by its id. The layout tests check that
 * setting the text also refits the collider.
 */
#include "menu/btn_helper.h"

#include <gtest/gtest.h>

#include "menu_world.h"
#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "text/ibrellin_text.h"

namespace vel {
namespace {

class BtnHelperTest : public MenuWorldTest {
 protected:
  BtnHelper* Make(bool touchList, Vector3 at = {1, 2, 0}) {
    BtnHelper* b = BtnHelper::CreateBtn(parent->transform(), "BtnOk", at, touchList);
    // A null button is recorded as a failure and still returned, so a caller that must not go on
    // needs its own ASSERT.
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BtnHelperTest, CreateBtnMakesAnEmptyLabelInTheDefaultColour) {
  BtnHelper* b = Make(false);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "BtnOk");
  EXPECT_EQ(b->transform()->Parent(), parent->transform());
  EXPECT_EQ(b->transform()->LocalPosition(), Vector3(1, 2, 0));
  ASSERT_NE(b->tm, nullptr);
  // The label sits on the button's own object, not on a child.
  EXPECT_EQ(b->tm->GetGameObj(), b->gameObject());
  EXPECT_EQ(b->GetSise(), Vector2(15, 3.8f));
  EXPECT_TRUE(b->tm->GetEnableAutoSizing());
  EXPECT_EQ(b->GetText(), u"");
  EXPECT_EQ(b->GetColor(), MCtrl::defColor);
  EXPECT_NE(b->boxColl.Get(), nullptr);
  EXPECT_EQ(b->boxColl.Get(), b->GetComponent<BoxCollider>());
  EXPECT_FALSE(b->isTouchEvent);
  EXPECT_TRUE(BtnHelper::btnsList.empty());
}

TEST_F(BtnHelperTest, CreateBtnPutsTheButtonInTheTouchListWhenAsked) {
  BtnHelper* b = Make(true);
  ASSERT_EQ(BtnHelper::btnsList.size(), 1u);
  EXPECT_EQ(BtnHelper::btnsList[0].Get(), b);
  EXPECT_TRUE(b->isTouchEvent);
}

TEST_F(BtnHelperTest, TextFitsTheHitAreaToTheLabel) {
  BtnHelper* b = Make(false, {0, 0, 0});
  b->SetText(u"Старт");
  EXPECT_EQ(b->GetText(), u"Старт");
  const Vector3 scale = b->transform()->LocalScale();
  const BoxCollider* c = b->boxColl.Get();
  // The collider size is in local units, so the label's width and font size are divided by the
  // scale; the bounds checked further down multiply it back in.
  EXPECT_FLOAT_EQ(c->size.x, b->tm->GetPreferredWidth() / scale.x);
  EXPECT_FLOAT_EQ(c->size.y, b->tm->GetFontSize() / scale.y);
  EXPECT_EQ(c->size.z, 0);
  // In the parent's units the hit area is as wide as the label and as high as its font size.
  const Aabb box = c->Bounds();
  EXPECT_NEAR(box.max.x - box.min.x, b->tm->GetPreferredWidth(), 1e-4f);
  EXPECT_NEAR(box.max.y - box.min.y, b->tm->GetFontSize(), 1e-4f);
  const float shortWidth = c->size.x;
  b->SetText(u"Продолжить");
  EXPECT_GT(b->boxColl->size.x, shortWidth);
}

TEST_F(BtnHelperTest, TextOnAScaledButtonDividesByItsScale) {
  BtnHelper* b = Make(false, {0, 0, 0});
  b->SetText(u"Старт");
  const float base = b->boxColl->size.x;
  const Vector3 scale = b->transform()->LocalScale();
  b->transform()->SetLocalScale(scale * 2.0f);
  // The fit is worked out when text is set, so the same text is set again after scaling. Twice the
  // scale needs half the local width to cover the same label.
  b->SetText(u"Старт");
  EXPECT_NEAR(b->boxColl->size.x, base / 2, 1e-4f);
}

TEST_F(BtnHelperTest, WithoutATextViewTextIsEmptyAndColourWhite) {
  // Added directly instead of through CreateBtn, the button has no label: the setters do nothing
  // and the getters return fixed defaults, so the red passed in never shows up.
  auto* b = world.CreateObject("Bare")->AddComponent<BtnHelper>();
  b->SetText(u"ignored");
  b->SetColor({1, 0, 0, 1});
  EXPECT_EQ(b->GetText(), u"");
  EXPECT_EQ(b->GetColor(), Color(1, 1, 1, 1));
  EXPECT_EQ(b->GetSise(), Vector2(0, 0));
}

TEST_F(BtnHelperTest, PointerMomentsColourAndClickAMouseButton) {
  BtnHelper* b = Make(false);
  int clicks = 0;
  std::string over;
  b->SubscriberOnMouse([&](const std::string& n) { over = n; }, [&] { ++clicks; });
  ASSERT_TRUE(b->OnMseOver);
  b->OnMseOver("BtnOk");
  EXPECT_EQ(over, "BtnOk");

  b->OnPointerDown();
  EXPECT_EQ(b->GetColor(), MCtrl::overColor);
  EXPECT_TRUE(b->isClick);
  // Letting go restores the colour and ends the press but does not count as a click; the callback
  // runs in the OnClick call below.
  b->OnPointerUp();
  EXPECT_EQ(b->GetColor(), MCtrl::defColor);
  EXPECT_FALSE(b->isClick);
  // The button has a callback member named OnClick that hides the method of the same name, so the
  // cast is needed to reach the method.
  static_cast<Component*>(b)->OnClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isClick);

  b->OnPointerDown();
  b->ResetColor();
  EXPECT_EQ(b->GetColor(), MCtrl::defColor);
}

TEST_F(BtnHelperTest, ATouchListButtonIgnoresPointerMoments) {
  BtnHelper* b = Make(true);
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  b->OnPointerDown();
  EXPECT_EQ(b->GetColor(), MCtrl::defColor);
  EXPECT_FALSE(b->isClick);
  // The callback is set, yet the click method does not run it for a touch-list button. Otherwise
  // one tap could fire both ways.
  static_cast<Component*>(b)->OnClick();
  b->OnPointerUp();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->GetColor(), MCtrl::defColor);
}

TEST_F(BtnHelperTest, TouchChecksFireOnlyForTheSameFingerEndingInside) {
  struct Case {
    const char* what;
    int beginId, endId;
    Vector3 endAt;
    int clicks;
  };
  const Vector3 inside{0, 0, 0}, outside{50, 0, 0};
  for (const Case& c : {Case{"same finger inside", 0, 0, inside, 1}, Case{"other finger", 0, 1, inside, 0},
                        Case{"ends outside", 0, 0, outside, 0}}) {
    SCOPED_TRACE(c.what);
    // The list is static and would carry the previous round's button into this one.
    BtnHelper::btnsList.clear();
    BtnHelper* b = Make(true, {0, 0, 0});
    b->SetText(u"Да");
    int clicks = 0;
    b->OnClick = [&] { ++clicks; };
    BtnHelper::TouchBeginAll(inside, c.beginId);
    EXPECT_EQ(b->touchId, c.beginId);
    EXPECT_EQ(b->GetColor(), MCtrl::defColor);  // touches change no colour
    // An end by another finger or outside the box leaves touchId as it was, so the press stays
    // pending. Only a matching end inside fires, and after it the id is back at -1.
    BtnHelper::TouchEndAll(c.endAt, c.endId);
    EXPECT_EQ(clicks, c.clicks);
    if (c.clicks == 0) {
      // The first finger ending inside still fires.
      BtnHelper::TouchEndAll(inside, c.beginId);
      EXPECT_EQ(clicks, 1);
    }
    EXPECT_EQ(b->touchId, -1);
    Destroy(b->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace vel
