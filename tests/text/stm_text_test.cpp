/*
 * Exercises the rich-text view through its setters and checks the result on the RichTextRenderer
 * behind it, since several setters translate a value rather than store it. The fixture switches
 * the factory to this view, and the tests then set a container, a size and a text before they
 * measure. Later tests read character records and phrase bounds, break a paragraph by hyphenation,
 * and recolour the text. Expected sizes come from measurements taken in the same test, so they
 * don't depend on exact font metrics.
 */
#include "text/stm_text.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "text/rich_text_renderer.h"
#include "text_world.h"

namespace vel {
namespace {

using U = std::u16string;

class StmTextTest : public TextWorldTest {
 protected:
  // The base SetUp sets isSTM to false, so the flag must be raised after it; the other way round
  // Create would ask the factory for the wrong view.
  void SetUp() override {
    TextWorldTest::SetUp();
    UTextCreate::isSTM = true;
  }
  StmText* Create(const char* name = "Text") {
    auto* stm = dynamic_cast<StmText*>(UTextCreate::CreateUiTextGO(parent, name, true));
    EXPECT_NE(stm, nullptr);
    return stm;
  }
};

TEST_F(StmTextTest, PivotsAndAlignments) {
  StmText* t = Create();
  RichTextRenderer* r = t->Renderer();
  EXPECT_EQ(t->gameObject()->name, "Text");
  EXPECT_EQ(t->transform()->LocalPosition(), Vector3(0, 0, -1));
  t->SetPivot({0.5f, 0.5f});
  EXPECT_EQ(r->anchor, TextAnchor::MiddleCenter);
  t->SetPivot({0.25f, 1});  // not one of the nine points: unchanged
  EXPECT_EQ(r->anchor, TextAnchor::MiddleCenter);
  const std::pair<Vector2, TextAnchor> pivots[] = {{{0, 1}, TextAnchor::UpperLeft},
                                                   {{1, 0.5f}, TextAnchor::MiddleRight},
                                                   {{0.5f, 0}, TextAnchor::LowerCenter}};
  for (const auto& [p, a] : pivots) {
    t->SetPivot(p);
    EXPECT_EQ(r->anchor, a);
    EXPECT_EQ(t->GetPivot(), p);
  }
  const std::pair<AnchorPoint, RichTextAlign> aligns[] = {{AnchorPoint::UpperCenter, RichTextAlign::Center},
                                                          {AnchorPoint::LowerRight, RichTextAlign::Right},
                                                          {AnchorPoint::MiddleLeft, RichTextAlign::Left}};
  for (const auto& [a, h] : aligns) {
    t->SetAlignment(a);
    EXPECT_EQ(r->alignment, h);
  }
  // The loop above ended on MiddleLeft, so Left is still in place after a value that matches no
  // alignment.
  t->SetAlignment(static_cast<AnchorPoint>(9));
  EXPECT_EQ(r->alignment, RichTextAlign::Left);
  // The row is lost on the way: the renderer is given just left, center or right, so LowerCenter
  // reads back as MiddleCenter.
  t->SetAlignment(AnchorPoint::LowerCenter);
  EXPECT_EQ(t->GetAlignment(), AnchorPoint::MiddleCenter);
}

TEST_F(StmTextTest, Wrapping) {
  StmText* t = Create();
  RichTextRenderer* r = t->Renderer();
  // Wrapping is held as a width, where 0 means overflow. Asking for Wrap keeps a width that is
  // already set (300), but after Overflow has cleared it there is nothing to restore, so it
  // becomes 1.
  r->wrapWidth = 300;
  t->SetHorizontalOverflow(HorizontalWrap::Wrap);
  EXPECT_EQ(r->wrapWidth, 300);
  t->SetHorizontalOverflow(HorizontalWrap::Overflow);
  EXPECT_EQ(r->wrapWidth, 0);
  EXPECT_EQ(t->GetHorizontalOverflow(), HorizontalWrap::Overflow);
  t->SetHorizontalOverflow(HorizontalWrap::Wrap);
  EXPECT_EQ(r->wrapWidth, 1);
  t->SetVerticalOverflow(VerticalWrap::Truncate);
  EXPECT_EQ(r->limitMode, HeightLimitMode::CutOff);
  t->SetVerticalOverflow(VerticalWrap::Overflow);
  EXPECT_EQ(t->GetVerticalOverflow(), VerticalWrap::Overflow);
}

TEST_F(StmTextTest, AutoSizeUsesAStrictHeightTest) {
  StmText* t = Create();
  t->SetTextContainerSize({100, 100});
  t->FontSize(2);
  t->SetText(u"Вельмира");
  // Measured in a roomy 100 x 100 container, so that this is the height of one unbroken line at
  // size 2.
  const float oneLine = t->GetPreferredHeight();
  // A limit exactly one line of size 2 high: size 2 itself fails, so the search goes below it.
  t->SetTextContainerSize({100, oneLine});
  t->FontSize(2, 1);
  EXPECT_LT(t->GetFontSize(), 2);
  EXPECT_GE(t->GetFontSize(), 1);
  EXPECT_LT(t->GetPreferredHeight(), oneLine);
  // Measuring runs on a separate renderer, reached through a static call and sitting on a root
  // object of its own, so a search does not disturb the one on show.
  ASSERT_NE(StmText::MeasuringRenderer(), nullptr);
  EXPECT_EQ(StmText::MeasuringRenderer()->gameObject()->name, "StmTestGo");
  EXPECT_EQ(StmText::MeasuringRenderer()->transform()->Parent(), nullptr);

  // The same bounds again run no search: a size put in by hand stays.
  const float found = t->GetFontSize();
  t->Renderer()->size = 1.5f;
  t->FontSize(2, 1);
  EXPECT_EQ(t->Renderer()->size, 1.5f);
  // The view answers with the size its search found, not with the 1.5 written straight into the
  // renderer.
  EXPECT_EQ(t->GetFontSize(), found);
}

TEST_F(StmTextTest, RecordsAndBounds) {
  StmText* t = Create();
  t->SetTextContainerSize({0, 10});
  t->FontSize(1);
  t->SetText(u"<c=#FF0000>ab</c>\ncd");
  t->SetCharsInfo();
  // Only drawn characters have records; the line feed has no advance.
  const TextInfoS info = t->GetTextInfo();
  // Five records: a, b, one for the line feed, c and d. The tags get none, and the line feed's
  // record carries '|', while the parsed text below keeps the real line feed.
  ASSERT_EQ(info.characterCount, 5);
  U chars;
  for (const CharacterInfo& c : *info.characterInfo) chars.push_back(c.character);
  EXPECT_EQ(chars, u"ab|cd");
  EXPECT_EQ(t->GetParsedText(), u"ab\ncd");

  LogCapture log;
  EXPECT_EQ(t->GetPhraseBounds(0, 9).Size(), Vector3(0, 0, 0));
  EXPECT_TRUE(log.Contains("GetPhraseBounds: lastCharacterIndex  = 9 out of range !"));
  const Aabb ab = t->GetPhraseBounds(0, 1);
  EXPECT_TRUE(log.Contains("firstCharacter = a"));
  EXPECT_TRUE(log.Contains("lastCharacter = b"));
  EXPECT_FLOAT_EQ(ab.Size().y, 1);
  EXPECT_GT(ab.Size().x, 0);
  // Index 2 is the line feed's record; its zero advance is logged.
  t->GetPhraseBounds(2, 2);
  EXPECT_TRUE(log.Contains("chInfo1.ch.advance = 0 !!!  "));
  EXPECT_NEAR(t->GetCharPosition(0).x, t->GetPhraseBounds(0, 0).Center().x, 1e-5f);

  // Measuring another text must leave the shown one as it was, which the last check confirms.
  const Vector2 pref = t->GetPreferredValues(u"Вельмира Вельмира");
  EXPECT_GT(pref.x, ab.Size().x);
  EXPECT_EQ(t->GetText(), u"<c=#FF0000>ab</c>\ncd");
}

TEST_F(StmTextTest, HyphenatedText) {
  StmText* t = Create();
  // At size 1 the phrase is far wider than 3 units, so it has to be broken.
  t->SetTextContainerSize({3, 20});
  t->FontSize(1);
  t->SetText(u"Снеговик потерял шарф");
  const U hyphenated = t->GetHyphenedText();
  EXPECT_NE(hyphenated.find(u'\n'), U::npos);
  // Unlike GetHyphenedText, this also puts the result on show. A space at a break is dropped, so
  // none stands before a newline.
  const U shown = t->SetHyphenedText();
  EXPECT_EQ(shown.find(u" \n"), U::npos);
  EXPECT_EQ(t->GetText(), shown);
}

TEST_F(StmTextTest, ColourAndShadow) {
  StmText* t = Create();
  t->SetColor({1, 0, 0, 1});
  EXPECT_EQ(t->Renderer()->color32, (Color32{255, 0, 0, 255}));
  int done = 0;
  t->DoColor(Color::Clear(), 1, [&] { ++done; });
  EXPECT_EQ(done, 1);  // no fade here: at once
  t->SetShadow({0, 0, 1, 1});
  const auto first = t->Renderer()->material;
  EXPECT_TRUE(first->shadow);
  EXPECT_EQ(first->shadowColor, (Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(first->shadowDistance, 1.5f);
  t->SetShadow({0, 1, 0, 1});
  EXPECT_NE(t->Renderer()->material, first);  // a new copy each time
  // Had the second call written into the first material, its shadow would be green by now.
  EXPECT_EQ(first->shadowColor, (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace vel
