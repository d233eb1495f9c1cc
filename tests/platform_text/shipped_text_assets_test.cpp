// The font and the hyphenation dictionaries the game ships are read through the resources; a damaged
// one is reported once and the text goes on with what the machine has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/text/font.h"
#include "platform/text/font_face.h"
#include "platform/text/hyphenator.h"
#include "text_test_util.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using testing::U;

const std::string kAssets = std::string(VELMIRA_SOURCE_DIR) + "/assets";

// A folder of resources of its own, mounted for one test and unmounted after it.
class ResourceFolder {
 public:
  // The process id keeps test processes that run at the same time out of each other's folder.
  ResourceFolder() : dir_(fs::temp_directory_path() / ("vel-shipped-" + std::to_string(::getpid()))) {
    // An earlier process with the same id may have left files here, and they would be mounted
    // along with this test's own.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Unmounting comes first, so no mount is left pointing at a deleted folder. It drops every
  // mount, including the shipped assets; MountShippedAssets brings those back when it next finds
  // the font folder empty.
  ~ResourceFolder() {
    Resources::UnmountAll();
    fs::remove_all(dir_);
  }
  void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories((dir_ / path).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are on disk before Mount. Binary mode keeps them exactly as given.
    std::ofstream(dir_ / path, std::ios::binary) << bytes;
  }
  void Copy(const std::string& path) {
    fs::create_directories((dir_ / path).parent_path());
    fs::copy_file(kAssets + "/" + path, dir_ / path, fs::copy_options::overwrite_existing);
  }
  // A failed ASSERT returns only from this method; the test that called it is marked as failed but
  // runs on.
  void Mount() { ASSERT_TRUE(Resources::Mount(dir_.string())); }

 private:
  fs::path dir_;
};

TEST(ShippedFonts, TheGameFamilyComesFromTheResourcesWithEveryStyle) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  ResourceFolder folder;
  for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"})
    folder.Copy(std::string("Fonts/NotoSans-") + face + ".ttf");
  folder.Mount();
  // A library of the test's own, made after the mount, rather than the shared one, which may
  // already hold fonts found by other tests.
  FontLibrary library;
  auto font = library.Get(kFamilyNotoSans);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Path(), "Fonts/NotoSans-Regular.ttf");
  EXPECT_EQ(font->Path(FontStyle::Bold), "Fonts/NotoSans-Bold.ttf");
  EXPECT_EQ(font->Path(FontStyle::Italic), "Fonts/NotoSans-Italic.ttf");
  EXPECT_EQ(font->Path(FontStyle::BoldAndItalic), "Fonts/NotoSans-BoldItalic.ttf");
  for (char32_t c : {U'Ж', U'ё', U'й', U'W', U'\u2014', U'\u00AB', U'\u2026'}) EXPECT_TRUE(font->HasGlyph(c));
  EXPECT_GT(font->MeasureWidth(u"Вельмира", 50), 0);
  EXPECT_TRUE(log.Warnings().empty());
}

TEST(ShippedFonts, ASubsetLaysTextOutAsTheWholeFontDoes) {
  ResourceFolder folder;
  folder.Copy("Fonts/NotoSans-Regular.ttf");
  folder.Mount();
  Log::SetConsoleEnabled(false);
  FontLibrary library;
  auto shipped = library.Get(kFamilyNotoSans);
  // The whole file of the system's package, where it is installed.
  auto whole = FontFace::Load("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
  // Without the system's file there is nothing to compare with, so the test is skipped rather than
  // failed.
  if (!whole) GTEST_SKIP() << "fonts-noto-core is not installed";
  ASSERT_TRUE(shipped);
  FontFace& cut = shipped->Face(FontStyle::Normal);
  // The first text covers Cyrillic and punctuation. The second has pairs such as AV and WA, which
  // fonts commonly kern, so a subset that lost its pair adjustments would give another advance.
  for (const char* text : {"Вельмира спешит на помощь — «друзьям»!", "Hooray, I have a nose! AVAWAY"}) {
    const std::u16string s = U(text);
    const auto& a = cut.Shape(s);
    const auto& b = whole->Shape(s);
    EXPECT_EQ(a.unitAdvance, b.unitAdvance) << text;
  }
  EXPECT_EQ(cut.Ascender(), whole->Ascender());
  EXPECT_EQ(cut.LineHeight(), whole->LineHeight());
}

TEST(ShippedFonts, ADamagedShippedFontIsReportedOnceAndTheSystemOneServes) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  ResourceFolder folder;
  // The file exists and is not empty, so it is found and fails only when it is read as a font.
  folder.Write("Fonts/NotoSans-Regular.ttf", std::string(4096, '\x7f'));
  folder.Write("Fonts/README.txt", "not a font, and not read as one");
  folder.Mount();
  FontLibrary library;
  auto font = library.Get(kFamilyNotoSans);
  // Counts only the warnings that name this file, since what else is logged may depend on the
  // fonts the machine has.
  auto namingTheFile = [&] {
    const std::vector<std::string> warnings = log.Warnings();
    return std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
      return w.find("Fonts/NotoSans-Regular.ttf") != std::string::npos;
    });
  };
  EXPECT_EQ(namingTheFile(), 1);
  // A machine without a usable font may give null here, which is accepted; only getting the
  // damaged file back is wrong.
  if (font) {
    EXPECT_NE(font->Path(), "Fonts/NotoSans-Regular.ttf");  // whatever the machine has
  }
  // The second request must not repeat the warning, so the count stays at one.
  library.Get(kFamilyNotoSans);
  EXPECT_EQ(namingTheFile(), 1);
}

TEST(ShippedDictionaries, ReadThroughTheResources) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  ResourceFolder folder;
  folder.Copy("Hyphenation/hyph_ru_RU.dic");
  folder.Copy("Hyphenation/hyph_en_US.dic");
  folder.Mount();
  Hyphenator h("Hyphenation/hyph_ru_RU.dic", "Hyphenation/hyph_en_US.dic");
  EXPECT_EQ(testing::S(h.Hyphenate(u"переносить")), "пе-ре-но-сить");
  EXPECT_FALSE(h.HyphenationPoints(u"hyphenation").empty());
  EXPECT_TRUE(log.Warnings().empty());
}

TEST(ShippedDictionaries, ADamagedOneMeansNoHyphenationAndOneWarning) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  ResourceFolder folder;
  // The length is given explicitly: two control bytes, seven letters and two high bytes make 11.
  // The tail of 300 letters makes the file long as well as unreadable.
  folder.Write("Hyphenation/hyph_ru_RU.dic",
               std::string("\x01\x02garbage\xff\xfe", 11) + std::string(300, 'z'));
  // An empty file is the other kind of damage, and it must be reported as well.
  folder.Write("Hyphenation/hyph_en_US.dic", "");
  folder.Mount();
  Hyphenator h("Hyphenation/hyph_ru_RU.dic", "Hyphenation/hyph_en_US.dic");
  EXPECT_TRUE(h.HyphenationPoints(u"переносить").empty());
  // Asking again for the same word checks that a dictionary that failed once does not warn a
  // second time.
  EXPECT_TRUE(h.HyphenationPoints(u"переносить").empty());
  EXPECT_TRUE(h.HyphenationPoints(u"hyphenation").empty());
  // One warning for each file, in the order in which the words above first needed them: the
  // Russian one, then the English one.
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_NE(log.Warnings()[0].find("Hyphenation/hyph_ru_RU.dic"), std::string::npos) << log.Warnings()[0];
  EXPECT_NE(log.Warnings()[1].find("Hyphenation/hyph_en_US.dic"), std::string::npos) << log.Warnings()[1];
}

}  // namespace
}  // namespace vel
