// Both text renderers lay their text out again only when something that moves the glyphs changed;
// a new colour only recolours the laid-out glyphs (a colour tag's characters keep theirs).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text/font.h"
#include "text/rich_text_renderer.h"
#include "text/ui_text_renderer.h"
#include "text_world.h"

namespace vel {
namespace {

// Checks when two text components redo their layout by comparing layout counters around repeated
// BuildQuads calls. Each test builds a half-tagged Cyrillic string, takes the counter as a
// baseline, and expects it to stay put for an unchanged redraw and for a recolour. It then applies
// a table of edits one after another, each of which has to raise the counter. The colours of the
// returned quads show that a recolour still reached the glyphs although nothing was laid out
// again.
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

int CountColour(const std::vector<GlyphQuad>& quads, Color32 c) {
  int n = 0;
  // The comparison adds 1 for an exact match, so a quad whose tint is slightly off is not counted.
  for (const GlyphQuad& q : quads) n += q.color == c;
  return n;
}

class TextRendererLayoutTest : public TextWorldTest {};

TEST_F(TextRendererLayoutTest, UiTextLaysOutOnlyWhenTheLayoutChanges) {
  auto* r = world.CreateObject("Text")->AddComponent<UiTextRenderer>();
  r->text = u"Снег <color=#ff0000>идёт</color>";
  r->rectSize = {400, 80};
  r->resizeForBestFit = true;
  std::vector<GlyphQuad> quads = r->BuildQuads(1);
  // The string has nine visible characters with its space, but the space is expected to give no
  // quad: four white for the first word, four red for the tagged one.
  EXPECT_EQ(CountColour(quads, kWhite), 4);
  EXPECT_EQ(CountColour(quads, kRed), 4);
  // The baseline is read after the first build, so the checks don't depend on how many layouts
  // that build took.
  int layouts = r->Shown().LayoutCount();
  r->BuildQuads(1);
  r->BuildQuads(2);
  EXPECT_EQ(r->Shown().LayoutCount(), layouts) << "drawn again unchanged";

  r->color = {0, 1, 0, 1};
  quads = r->BuildQuads(1);
  EXPECT_EQ(r->Shown().LayoutCount(), layouts) << "a new colour";
  EXPECT_EQ(CountColour(quads, kGreen), 4);
  EXPECT_EQ(CountColour(quads, kRed), 4);

  // The edits run in this order on the same component and are never undone, so the text set first
  // stays for all the later ones.
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"text", [r] { r->text = u"Снег лежит"; }},
      {"best-fit range", [r] { r->bestFitMax = 30; }},
      {"container",
       [r] {
         r->rectSize = {300, 80};
       }},
      {"font", [r] { r->fontFamily = std::string(kFamilyDejaVuSans); }},
      {"alignment", [r] { r->alignment = TextAnchor::MiddleRight; }},
      {"wrap", [r] { r->horizontalOverflow = HorizontalOverflow::Overflow; }},
      {"line spacing", [r] { r->lineSpacing = 1.5f; }},
  };
  for (const auto& [what, edit] : edits) {
    edit();
    r->BuildQuads(1);
    EXPECT_GT(r->Shown().LayoutCount(), layouts) << what;
    // Moving the baseline up makes the next edit prove its own layout; with the old one, a single
    // early increase would satisfy all later checks.
    layouts = r->Shown().LayoutCount();
  }
  // Four letters plus five make 9, with no tag left to keep any of them red.
  EXPECT_EQ(CountColour(r->BuildQuads(1), kGreen), 9) << "the new text, in the colour set before";
}

TEST_F(TextRendererLayoutTest, RichTextLaysOutOnlyWhenTheLayoutChanges) {
  auto* r = world.CreateObject("Text")->AddComponent<RichTextRenderer>();
  r->text = u"Снег <c=red>идёт</c>";
  r->size = 1;
  std::vector<GlyphQuad> quads = r->BuildQuads(50);
  EXPECT_EQ(CountColour(quads, kWhite), 4);
  EXPECT_EQ(CountColour(quads, kRed), 4);
  int layouts = r->Generator().LayoutCount();
  r->BuildQuads(50);
  EXPECT_EQ(r->Generator().LayoutCount(), layouts) << "drawn again unchanged";

  r->color = {0, 1, 0, 1};
  quads = r->BuildQuads(50);
  EXPECT_EQ(r->Generator().LayoutCount(), layouts) << "a new colour";
  EXPECT_EQ(CountColour(quads, kGreen), 4);
  EXPECT_EQ(CountColour(quads, kRed), 4);
  // This differs from the green before it only in alpha, 128 against 255.
  r->color32 = {0, 255, 0, 128};
  quads = r->BuildQuads(50);
  EXPECT_EQ(r->Generator().LayoutCount(), layouts) << "a new byte colour";
  EXPECT_EQ(CountColour(quads, Color32{0, 255, 0, 128}), 4);

  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"text", [r] { r->text = u"Снег лежит"; }},
      {"size", [r] { r->size = 2; }},
      {"wrap width", [r] { r->wrapWidth = 3; }},
      {"font", [r] { r->fontFamily = std::string(kFamilyDejaVuSans); }},
      {"alignment", [r] { r->alignment = RichTextAlign::Right; }},
      {"line spacing", [r] { r->lineSpacing = 1.5f; }},
  };
  for (const auto& [what, edit] : edits) {
    edit();
    r->BuildQuads(50);
    EXPECT_GT(r->Generator().LayoutCount(), layouts) << what;
    layouts = r->Generator().LayoutCount();
  }
}

}  // namespace
}  // namespace vel
