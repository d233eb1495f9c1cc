#include <gtest/gtest.h>

#include "tools/text_layout/layout_options.h"

namespace vel {
namespace {

TEST(TextLayoutOptionsTest, Escapes) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a\\nb", u"a\nb"},        {u"ab\\u00ADcd\\u200Aef", u"ab\u00ADcd\u200Aef"},
      {u"c:\\\\dir", u"c:\\dir"}, {u"\\u12", u"\\u12"},  // too short: kept as typed
      {u"\\uZZZZ", u"\\uZZZZ"},                          // not hexadecimal: kept
      {u"end\\", u"end\\"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecodeEscapes(in), out);
}

TEST(TextLayoutOptionsTest, SoftHyphensAtDictionaryPoints) {
  const std::u16string ru = InsertSoftHyphens(u"Проводишь меня, пожалуйста!");
  const std::u16string en = InsertSoftHyphens(u"Hooray, everybody!");
  for (const std::u16string* s : {&ru, &en}) {
    std::u16string plain;
    for (char16_t c : *s)
      if (c != u'\u00AD') plain.push_back(c);
    EXPECT_EQ(plain, s == &ru ? u"Проводишь меня, пожалуйста!" : u"Hooray, everybody!");
    EXPECT_NE(s->find(u'\u00AD'), std::u16string::npos);
  }
  // Punctuation and spaces are never split off from their words by a soft hyphen.
  EXPECT_EQ(ru.find(u"\u00AD,"), std::u16string::npos);
  EXPECT_EQ(ru.find(u"\u00AD "), std::u16string::npos);
}

}  // namespace
}  // namespace vel
