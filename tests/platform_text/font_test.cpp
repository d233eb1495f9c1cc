/*
 * Checks how FontLibrary turns a family name or a file path into a Font, and how that Font
 * measures text. Tests of the usual lookup and measuring go through the shared library, while
 * those that change the fallbacks or name a file build their own, so nothing they cache or set
 * reaches the other tests. A LogCapture made before the lookup counts the warnings, since a
 * fallback still returns a usable font and only the log tells it apart.
 */
#include "platform/text/font.h"

#include <gtest/gtest.h>

#include "text_test_util.h"

namespace vel {
namespace {

using testing::DejaVu;
using testing::Noto;

TEST(Fonts, FamiliesFoundByNameWithTheirFaces) {
  testing::MountShippedAssets();
  const bool machineHasDejaVu = DejaVu() != nullptr;
  LogCapture log;
  for (auto family : {kFamilyNotoSans, kFamilyDejaVuSans}) {
    // DejaVu Sans is not shipped: it is found only where the machine has it.
    if (family == kFamilyDejaVuSans && !machineHasDejaVu) continue;
    auto font = FontLibrary::Shared().Get(family);
    ASSERT_TRUE(font) << family;
    EXPECT_EQ(font->Family(), family);
    EXPECT_TRUE(font->HasGlyph(U'Ж')) << family;
    EXPECT_TRUE(font->HasGlyph(U'ё')) << family;
    for (auto style : {FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
      EXPECT_FALSE(font->IsSynthetic(style)) << family << int(style);
      // Not synthetic and a path other than the normal one: each style must come from a file of
      // its own.
      EXPECT_NE(font->Path(style), font->Path(FontStyle::Normal));
    }
    EXPECT_EQ(FontLibrary::Shared().Get(family), font);  // one Font per request
  }
  EXPECT_TRUE(log.Warnings().empty());
}

TEST(Fonts, MetricsAreSaneAndGrowWithSize) {
  auto font = Noto();
  ASSERT_TRUE(font);
  float lastWidth = 0, lastHeight = 0;
  // The sizes must rise, because each pass compares with the one before. The step from 15 to 15.5
  // fails if sizes are rounded down to whole numbers.
  for (float size : {8.0f, 15.0f, 15.5f, 30.0f, 50.0f, 100.0f}) {
    FontMetrics m = font->Metrics(size);
    EXPECT_GT(m.ascender, 0.5f * size);
    EXPECT_LT(m.descender, 0);
    // The descender is negative, so subtracting it adds the depth below the baseline: 10 and -3
    // would need a line of at least 13.
    EXPECT_GE(m.lineHeight, m.ascender - m.descender);
    EXPECT_LT(m.lineHeight, 2 * size);
    float w = font->MeasureWidth(u"Вельмира", size);
    EXPECT_GT(w, lastWidth);
    EXPECT_GT(m.lineHeight, lastHeight);
    lastWidth = w;
    lastHeight = m.lineHeight;
  }
  // Advances scale linearly: the same text at twice the size is twice as wide.
  EXPECT_NEAR(font->MeasureWidth(u"Вельмира", 60), 2 * font->MeasureWidth(u"Вельмира", 30), 1e-3f);
  EXPECT_GT(font->MeasureWidth(u"Вельмира", 30, FontStyle::Bold), font->MeasureWidth(u"Вельмира", 30));
  EXPECT_EQ(font->MeasureWidth(u"", 30), 0);
  // A line break and a soft hyphen take no width.
  EXPECT_EQ(font->MeasureWidth(u"\n\u00AD", 30), 0);
}

TEST(Fonts, KerningComesFromShaping) {
  auto font = Noto();
  ASSERT_TRUE(font);
  // "AV" is kerned tighter than the two letters measured apart.
  float pair = font->MeasureWidth(u"AV", 50);
  float apart = font->MeasureWidth(u"A", 50) + font->MeasureWidth(u"V", 50);
  EXPECT_LT(pair, apart - 0.5f);
}

TEST(Fonts, MeasuringNeverRasterises) {
  auto font = Noto();
  uint64_t before = FontLibrary::Shared().Atlas().Version();
  // No other test here uses sizes 37 or 41, so their glyphs would not already be in the atlas from
  // this file, and drawing them would show as a new version.
  font->MeasureWidth(u"Снег идёт, а мы лепим снеговика", 37);
  font->Metrics(41);
  EXPECT_EQ(FontLibrary::Shared().Atlas().Version(), before);
}

TEST(Fonts, MissingFamilyFallsBackWithOneWarning) {
  testing::MountShippedAssets();
  LogCapture log;
  Log::SetConsoleEnabled(false);
  // This name must not have been asked of the shared library earlier in the process: a cached
  // answer logs nothing, and the count below would be 0.
  auto font = FontLibrary::Shared().Get("Velmira No Such Sans");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Family(), kFamilyNotoSans);
  FontLibrary::Shared().Get("Velmira No Such Sans");  // cached: no second warning
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Velmira No Such Sans"), std::string::npos);
  EXPECT_NE(log.Warnings()[0].find("Noto Sans"), std::string::npos);
}

TEST(Fonts, MissingFamilyWithoutFallbacksTakesAnyFont) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  FontLibrary library;
  library.SetFallbackFamilies({"Also Not Installed"});
  auto font = library.Get("Velmira No Such Sans");
  // Skips only when DejaVu Sans is absent too; if the machine has it, a null font is a failure.
  if (!font && !DejaVu()) GTEST_SKIP() << "fontconfig offers no font on this machine";
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->Path().empty());
  EXPECT_GT(font->MeasureWidth(u"abc", 20), 0);
  // Two names fail here, the family and its fallback, yet one request gives one warning.
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(Fonts, SettingPathOverridesTheFamily) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  FontLibrary library;
  if (!DejaVu()) GTEST_SKIP() << "the machine has no DejaVu Sans file to name";
  const std::string dejavu = DejaVu()->Path();
  auto font = library.Get(kFamilyNotoSans, dejavu);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Path(), dejavu);
  EXPECT_EQ(font->Family(), kFamilyDejaVuSans);
  EXPECT_TRUE(font->IsSynthetic(FontStyle::Bold));  // one file: the other styles are drawn from it
  EXPECT_TRUE(log.Warnings().empty());

  // A path that cannot be opened gives way to the family asked for. The log was empty until now,
  // so the single warning belongs to this call.
  auto fallback = library.Get(kFamilyNotoSans, "/nonexistent/font.ttf");
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->Family(), kFamilyNotoSans);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace vel
