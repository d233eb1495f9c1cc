// The rich-text mesh markup parser on arbitrary text; also lays the text out with hyphenation.
#include "markup_fuzz_common.h"
#include "platform/base/log.h"
#include "platform/text/rich_text_generator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vel;
  std::u16string source = fuzz::Units(data, size);
  MarkupResult r = ParseRichMarkup(source);
  fuzz::Check(source, r);
  static std::shared_ptr<Font> font = [] {
    Log::SetConsoleEnabled(false);
    return FontLibrary::Shared().Get(kFamilyNotoSans);
  }();
  RichTextGenerator g;
  RichTextSettings s;
  s.font = font;
  s.size = 1;
  // The input's size also picks the layout settings, so both modes get reached without spending
  // input bytes: size 9 gives width 0 and CutOff, size 4 gives width 4 and Ignore.
  s.wrapWidth = size % 2 ? 0.0f : 4.0f;
  s.heightLimit = 3;
  s.limitMode = size % 3 == 0 ? HeightLimitMode::CutOff : HeightLimitMode::Ignore;
  g.Rebuild(source, s);
  // The generator gets the raw source and parses it itself, so its visible text has to match the
  // direct parse above.
  if (g.ParsedText() != r.visibleText) std::abort();
  return 0;
}
