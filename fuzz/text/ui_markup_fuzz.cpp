// The UI renderer's markup parser on arbitrary text; also lays the text out to reach the generator.
#include "markup_fuzz_common.h"
#include "platform/base/log.h"
#include "platform/text/ui_text_generator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vel;
  std::u16string source = fuzz::Units(data, size);
  fuzz::Check(source, ParseUiMarkup(source));
  static std::shared_ptr<Font> font = [] {
    Log::SetConsoleEnabled(false);
    return FontLibrary::Shared().Get(kFamilyNotoSans);
  }();
  UiTextGenerator g;
  UiTextSettings s;
  s.font = font;
  s.fontSize = 20;
  s.extents = {size % 2 ? 0.0f : 150.0f, 80};
  s.resizeForBestFit = size % 3 == 0;
  g.Populate(source, s);
  if (g.CharacterCount() < 1 || g.CharacterCount() > static_cast<int>(source.size()) + 1) std::abort();
  return 0;
}
