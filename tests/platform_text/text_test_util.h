/*
 * Fetches test fonts from the shared font library, turning console logging off first, and converts
 * between UTF-8 and UTF-16 so that tests can write and print text briefly.
 */
#pragma once
// Helpers shared by the text stack's tests.
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/text/font.h"
#include "platform/text/unicode.h"

namespace vel::testing {

inline std::shared_ptr<Font> Noto() {
  Log::SetConsoleEnabled(false);
  return FontLibrary::Shared().Get(kFamilyNotoSans);
}
inline std::shared_ptr<Font> DejaVu() {
  Log::SetConsoleEnabled(false);
  return FontLibrary::Shared().Get(kFamilyDejaVuSans);
}
inline std::u16string U(const char* utf8) { return Unicode::Utf8ToUtf16(utf8); }
inline std::string S(std::u16string_view s) { return Unicode::Utf16ToUtf8(s); }

}  // namespace vel::testing
