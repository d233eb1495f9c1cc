/*
 * Drives a real text view through its public calls and checks what it shows, how it scales and
 * what it measures, using the true layout instead of a fake measure. Text is laid out at size 50
 * and the transform's scale brings it down to the requested size, so the numbers below move
 * between container units and layout units by size / 50. Container, size and text are set in that
 * order in the tests, because a size only fits something once the container is known. The
 * factory's switches are static and shared by the tests; the fixture resets them in SetUp.
 */
#include "text/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "l10n/text_utils.h"
#include "platform/base/log.h"
#include "text/ui_text_renderer.h"
#include "text_world.h"

namespace vel {
namespace {

using U = std::u16string;

// The fit check here repeats the view's rules with a generator of its own, so an error in the
// view's search can't hide behind the same code.
class UiTextTest : public TextWorldTest {
 protected:
  // The cast holds only while UTextCreate::isSTM is false, as SetUp leaves it. EXPECT is used
  // because gtest's fatal ASSERT needs a function returning void; a failed cast is therefore
  // recorded and null goes back to the caller.
  UiText* Create(const char* name = "Text") {
    IBrellinText* view = UTextCreate::CreateUiTextGO(parent, name, true);
    auto* ui = dynamic_cast<UiText*>(view);
    EXPECT_NE(ui, nullptr);
    return ui;
  }

  // Whether `text` fits `container` at `size` by the view's own rules, measured independently.
  static bool FitsAt(UiText& view, std::u16string_view text, Vector2 container, float size) {
    UiTextRenderer& r = *view.Renderer();
    // The container in layout units: {8, 2.5} at size 5 has scale 0.1 and becomes {80, 25}.
    const Vector2 ext = container / (size / 50);
    UiTextGenerator gen;
    const float h = gen.GetPreferredHeight(text, r.Settings(ext));
    // The longest word is measured in a box ten times as wide, so that it is not wrapped and its
    // whole width can be compared with the real box.
    const float word =
        gen.GetPreferredWidth(TextUtils::GetWordMaximumLength(text), r.Settings({ext.x * 10, ext.y}));
    return h <= ext.y && word <= ext.x;
  }
};

TEST_F(UiTextTest, FactoryMakesTextsFromTemplates) {
  UiText* a = Create("Title");
  // Read after the first text, so the load that text may cause isn't counted against the second.
  const int loads = UTextCreate::TemplateLoads();
  UiText* b = Create("Other");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(UTextCreate::TemplateLoads(), loads);  // the same template again
  EXPECT_EQ(a->gameObject()->name, "Title");
  EXPECT_EQ(a->transform()->Parent(), parent->transform());
  EXPECT_EQ(a->transform()->LocalPosition(), Vector3(0, 0, -1));
  EXPECT_TRUE(a->GetEnableCanvas());
  EXPECT_TRUE(a->GetCanvasOverrideSorting());
  EXPECT_EQ(a->Renderer()->fontFamily, "Noto Sans");  // the family the game ships

  // Switching the font flag selects another template. Two texts are made from it but the counter
  // rises by one, so the second one reuses the loaded template.
  const int before = UTextCreate::TemplateLoads();
  MCtrl::isNewFont = false;
  UiText* noto = Create("Noto");
  Create("Noto2");
  EXPECT_EQ(UTextCreate::TemplateLoads(), before + 1);
  EXPECT_EQ(UTextCreate::TemplateName(), "TextUInoto");
  EXPECT_EQ(noto->Renderer()->fontFamily, "Noto Sans");

  IBrellinText* root = UTextCreate::CreateUiTextGO(nullptr, "Loose", true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetTransf()->Parent(), nullptr);

  // The colour tags follow isSTM at the time of the call. TearDown sets the flag back, so the
  // change doesn't reach the next test.
  EXPECT_EQ(UTextCreate::ColorOpenTag(), u"<color=");
  EXPECT_EQ(UTextCreate::ColorCloseTag(), u"</color>");
  UTextCreate::isSTM = true;
  EXPECT_EQ(UTextCreate::ColorOpenTag(), u"<c=");
  EXPECT_EQ(UTextCreate::ColorCloseTag(), u"</c>");
}

TEST_F(UiTextTest, FixedSizesAndContainers) {
  UiText* t = Create();
  t->SetTextContainerSize({8, 2});  // a fresh view keeps its defaults
  EXPECT_EQ(t->transform()->LocalScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(t->GetEnableAutoSizing());
  // The reported size is rounded but the scale is not: 2.5 reads back as 2, while the scale is 2.5
  // / 50 = 0.05. Setting the container later applies the rounded 2, which gives 0.04 and a rect 10
  // / 0.04 = 250 wide.
  t->FontSize(2.5f);
  EXPECT_EQ(t->GetFontSize(), 2);  // halves round to even
  EXPECT_EQ(t->GetFontSizeUsedForBestFit(), 2);
  EXPECT_FLOAT_EQ(t->transform()->LocalScale().x, 0.05f);
  t->SetText(u"Старт");
  t->SetTextContainerSize({10, 3});  // re-applies the rounded size
  EXPECT_FLOAT_EQ(t->FontScale(), 2.0f / 50);
  EXPECT_FLOAT_EQ(t->transform()->LocalScale().y, 0.04f);
  EXPECT_FLOAT_EQ(t->Renderer()->rectSize.x, 10 / 0.04f);
  EXPECT_EQ(t->GetText(), u"Старт");
  EXPECT_FLOAT_EQ(t->GetFontSize(), 2);
  // Pairs of requested and reported size. The ties show the rounding to even: 0.5 goes down to 0,
  // 1.5 up to 2 and 3.5 up to 4.
  const float sizes[][2] = {{1.2f, 1}, {0.5f, 0}, {1.5f, 2}, {3.5f, 4}};
  for (const auto& s : sizes) {
    t->FontSize(s[0]);
    EXPECT_EQ(t->GetFontSize(), s[1]) << s[0];
  }
}

TEST_F(UiTextTest, AutoSizeFindsTheLargestSizeThatFits) {
  const Vector2 container{8, 2.5f};
  const U texts[] = {u"Привет, я Снеговик! Ветер унёс мой шарф. Поможешь его найти?", u"Вельмира",
                     u"Hi, I'm the Snowman! The wind blew my scarf away."};
  for (const U& text : texts) {
    UiText* t = Create();
    // Init takes the smallest size before the largest, the reverse of FontSize(max, min).
    t->Init(container, 0.3f, 5, Color::White(), text, AnchorPoint::MiddleCenter, {0.5f, 0.5f});
    ASSERT_TRUE(t->GetEnableAutoSizing());
    // The exact size is needed here, since GetFontSize may have been rounded and the steps are
    // tenths.
    const float found = t->ExactFontSize();
    EXPECT_LE(found, 5);
    EXPECT_TRUE(FitsAt(*t, t->GetText(), container, found));
    // The next size up (0.1 steps below 5) did not fit.
    if (found < 5) {
      EXPECT_FALSE(FitsAt(*t, text, container, found + 0.1f));
    }
    EXPECT_FLOAT_EQ(t->transform()->LocalScale().x, found / 50);
    EXPECT_NEAR(t->Renderer()->rectSize.x * t->FontScale(), container.x, 1e-3f);
    // The text fills the container it was fitted to.
    EXPECT_LE(t->GetPreferredHeight(), container.y + 1e-3f);
  }
}

TEST_F(UiTextTest, AutoSizeEdgeCases) {
  UiText* t = Create();
  t->SetTextContainerSize({0.5f, 0.2f});
  // A negative x scale mirrors the text. Auto sizing must change the magnitude and keep this sign.
  t->transform()->SetLocalScale({-1, 1, 1});
  t->FontSize(50, 15);  // no text yet: only the bounds
  EXPECT_TRUE(t->GetEnableAutoSizing());
  EXPECT_EQ(t->GetText(), u"");
  t->SetText(u"Невероятно\u00ADдлинное слово");               // fits at no size
  EXPECT_EQ(t->GetText(), u"Невероятно\u00ADдлинное слово");  // shown unprocessed
  EXPECT_EQ(t->GetFontSize(), 50);                            // unchanged
  EXPECT_FLOAT_EQ(t->FontScale(), 15.0f / 50);                // the smallest size tried
  EXPECT_FLOAT_EQ(t->transform()->LocalScale().x, -0.3f);     // still mirrored
  // A fixed size writes the scale anew as 10 / 50 = 0.2, without the mirror sign that auto sizing
  // kept.
  t->FontSize(10);
  EXPECT_FLOAT_EQ(t->transform()->LocalScale().x, 0.2f);
}

// The view starts without a canvas; switched off it destroys only a canvas it added itself.
TEST_F(UiTextTest, ACanvasAuthoredOnTheObjectIsNeverDestroyedByTheView) {
  struct Case {
    const char* name;
    bool authored;
  };
  for (const Case c : {Case{"authored", true}, Case{"added by the view", false}}) {
    SCOPED_TRACE(c.name);
    GameObject* go = world.CreateObject(c.name, parent->transform());
    go->AddComponent<UiTextRenderer>();
    // Null in the second case, so the comparisons with `authored` below mean "the same canvas is
    // still there" in one case and "no canvas is left" in the other.
    TextCanvas* authored = c.authored ? go->AddComponent<TextCanvas>() : nullptr;
    UiText* t = go->AddComponent<UiText>();
    EXPECT_FALSE(t->GetEnableCanvas());
    // Switching off a view that is already off must not touch a canvas it finds on the object.
    t->SetEnableCanvas(false);
    EXPECT_EQ(go->GetComponent<TextCanvas>(), authored);
    t->SetEnableCanvas(true);
    EXPECT_TRUE(t->GetEnableCanvas());
    TextCanvas* used = go->GetComponent<TextCanvas>();
    ASSERT_NE(used, nullptr);
    if (c.authored) {
      // The view takes over the canvas it finds instead of adding a second one.
      EXPECT_EQ(used, authored);
    }
    t->SetEnableCanvas(false);
    EXPECT_FALSE(t->GetEnableCanvas());
    EXPECT_EQ(go->GetComponent<TextCanvas>(), authored);
  }
}

TEST_F(UiTextTest, SameTextTwiceRunsNothing) {
  UiText* t = Create();
  t->SetTextContainerSize({8, 2});
  t->FontSize(5, 1);
  t->SetText(u"Снег идёт");
  // Each comparison relies on the measuring generator's layout counter: if the second SetText
  // searched for a size again, the count would rise.
  const int layouts = t->Renderer()->MeasuringGenerator().LayoutCount();
  t->SetText(u"Снег идёт");
  EXPECT_EQ(t->Renderer()->MeasuringGenerator().LayoutCount(), layouts);
  t->SetEnableAutoSizing(false);
  t->SetText(u"Снег идёт");
  EXPECT_EQ(t->GetText(), u"Снег идёт");
  EXPECT_FALSE(t->GetEnableAutoSizing());
}

TEST_F(UiTextTest, SoftHyphensWithTheRealLayout) {
  UiText* t = Create();
  t->SetTextContainerSize({20, 5});
  t->FontSize(1);
  t->SetText(u"ab\u00ADcd ef");  // wide enough for the whole line
  EXPECT_EQ(t->GetText(), u"abcd ef");
  // At size 1 the scale is 0.02, so this box is 60 by 50 layout units. The word has to break at
  // its soft hyphen, which stays in the text with a newline after it.
  t->SetTextContainerSize({1.2f, 1});  // narrower than the word at size 1, and only one line high
  t->SetText(u"Снего\u00ADвик");
  EXPECT_EQ(t->GetText(), u"Снего\u00AD\nвик");
}

TEST_F(UiTextTest, LayoutQueries) {
  UiText* t = Create();
  t->SetTextContainerSize({20, 5});
  t->FontSize(1);
  t->SetText(u"Hello world!");  // 12 characters
  t->SetCharsInfo();
  EXPECT_EQ(t->GetTextInfo().characterCount, 12);
  ASSERT_EQ(t->GetTextInfo().characterInfo->size(), 12u);
  EXPECT_EQ((*t->GetTextInfo().characterInfo)[4].character, u'o');

  LogCapture log;
  // A bad index gives empty bounds and a log line. Index 12, the end record, is still accepted by
  // the range check, so 13 is the first one too high.
  EXPECT_EQ(t->GetPhraseBounds(-1, 3).Size(), Vector3(0, 0, 0));
  EXPECT_TRUE(log.Contains("GetPhraseBounds: firstCharacterIndex = -1 out of range !"));
  EXPECT_EQ(t->GetPhraseBounds(0, 13).Size(), Vector3(0, 0, 0));  // 13 records: 12 characters and the end
  EXPECT_TRUE(log.Contains("GetPhraseBounds: lastCharacterIndex  = 13 out of range !"));

  // "world" spans from its first letter's left edge to its last letter's right edge, one size high.
  const Aabb world = t->GetPhraseBounds(6, 10);
  const Aabb w = t->GetPhraseBounds(6, 6);
  const Aabb d = t->GetPhraseBounds(10, 10);
  EXPECT_NEAR(world.min.x, w.min.x, 1e-4f);
  EXPECT_NEAR(world.max.x, d.max.x, 1e-4f);
  EXPECT_FLOAT_EQ(world.Size().y, 1.0f);
  EXPECT_GT(world.Size().x, 0);
  EXPECT_NEAR(t->GetCharPosition(6).x, world.min.x - t->transform()->LocalPosition().x, 1e-4f);
  // Index 12 is the end record, not a character, and gives the zero position.
  EXPECT_EQ(t->GetCharPosition(12), Vector3(0, 0, 0));

  t->SetText(u"<color=#FF0000>Hi</color> you");
  EXPECT_EQ(t->GetParsedText(), u"Hi you");
  // Asking for a position must leave the shown text as it was set, with its colour tags here and
  // its leading space below.
  t->GetCharPosition(0);
  EXPECT_EQ(t->GetText(), u"<color=#FF0000>Hi</color> you");
  t->SetText(u" Hi");
  t->GetCharPosition(0);
  EXPECT_EQ(t->GetText(), u" Hi");

  // Measures a text other than the shown one, which must not replace it.
  const Vector2 pref = t->GetPreferredValues(u"Вельмира");
  EXPECT_GT(pref.x, 0);
  EXPECT_EQ(t->GetText(), u" Hi");
}

TEST_F(UiTextTest, LineBreaksMadeExplicitFromTheLayout) {
  UiText* t = Create();
  t->SetTextContainerSize({6, 10});
  t->FontSize(1);
  t->SetText(u"Снеговик потерял свой шарф");
  const U broken = t->SetHyphenedText();
  EXPECT_EQ(t->GetText(), u"Снеговик потерял свой шарф");  // the shown text stays
  EXPECT_NE(broken.find(u'\n'), U::npos);
  // A line break takes the place of the space it falls on, so turning newlines back into spaces
  // restores the text. This holds because no word here is broken inside, where a newline would be
  // an extra character.
  U joined = broken;
  std::replace(joined.begin(), joined.end(), u'\n', u' ');
  EXPECT_EQ(joined, t->GetText());
  // Laid out again, the explicit breaks give the same lines.
  EXPECT_FLOAT_EQ(t->GetPreferredValues(broken).y, t->GetPreferredHeight());
  EXPECT_GT(t->GetPreferredHeight(), t->GetPreferredValues(u"Снеговик").y);
}

TEST_F(UiTextTest, ColourFadesAndEffects) {
  UiText* t = Create();
  int done = 0;
  t->SetColor(Color::White());
  t->DoColor(Color::Clear(), 0.5f, [&] { ++done; });
  // Frames last 1/60 s: 10 of them are about 0.17 s of the 0.5 s fade, and 30 more bring it to
  // about 0.67 s, past its end.
  Frames(10);
  EXPECT_EQ(done, 0);
  EXPECT_LT(t->GetColor().a, 1);
  Frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t->GetColor(), Color::Clear());
  t->DoColor(Color::White(), 0.5f, [&] { ++done; });
  Frames(5);
  // A killed fade must not call its callback, even after the 60 frames in which it would have
  // finished.
  t->DoColorKill();
  Frames(60);
  EXPECT_EQ(done, 1);

  // The template already carries the shadow, switched off; setting a colour switches it on.
  auto* shadow = t->GetComponent<TextShadow>();
  EXPECT_FALSE(shadow->Enabled());
  t->SetShadow({0, 0, 1, 1});
  EXPECT_TRUE(shadow->Enabled());
  EXPECT_EQ(shadow->effectColor, (Color{0, 0, 1, 1}));
  t->SetOutline({1, 0, 0, 1});
  EXPECT_TRUE(t->GetComponent<TextOutline>()->Enabled());

  t->SetTextContainerSize({4, 1});
  t->FontSize(1);
  BoxCollider* box = t->AddBoxCollider();
  EXPECT_EQ(t->AddBoxCollider(), box);
  // The collider's size is in the view's local units, so at scale 0.02 it is 200 by 50 for a
  // container of 4 by 1. The second AddBoxCollider call returns the first one's box.
  EXPECT_FLOAT_EQ(box->size.x * t->transform()->LocalScale().x, 4);
  EXPECT_FLOAT_EQ(box->size.y * t->transform()->LocalScale().y, 1);
}

}  // namespace
}  // namespace vel
