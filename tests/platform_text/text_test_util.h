#pragma once
// Helpers shared by the text stack's tests.
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/text/font.h"
#include "platform/text/unicode.h"

namespace vel::testing {

// The game's assets, for the font it ships (mounted once, unless a test has its own resources).
inline void MountShippedAssets() {
  if (Resources::List(std::string(kShippedFontFolder)).empty())
    Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
}
// The game's own font, as every text of the game uses it.
inline std::shared_ptr<Font> Noto() {
  Log::SetConsoleEnabled(false);
  MountShippedAssets();
  return FontLibrary::Shared().Get(kFamilyNotoSans);
}
// A family the game does not ship: only what the machine's fontconfig offers (null when it has none).
inline std::shared_ptr<Font> SystemFamily(std::string_view family) {
  Log::SetConsoleEnabled(false);
  LogCapture quiet;
  static FontLibrary& library = []() -> FontLibrary& {
    static FontLibrary own;
    own.SetFallbackFamilies({});  // once: it also forgets the fonts found
    return own;
  }();
  auto font = library.Get(family);
  return font && font->Family() == family ? font : nullptr;
}
inline std::shared_ptr<Font> DejaVu() { return SystemFamily(kFamilyDejaVuSans); }
inline std::u16string U(const char* utf8) { return Unicode::Utf8ToUtf16(utf8); }
inline std::string S(std::u16string_view s) { return Unicode::Utf16ToUtf8(s); }

}  // namespace vel::testing
