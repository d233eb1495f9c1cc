// The text helpers that need Unicode data: case mapping, letter classes and UTF-8.
#include "l10n/text_utils.h"
#include "platform/text/unicode.h"

namespace vel {

std::u16string TextUtils::ToUpper(std::u16string_view inStr) { return Unicode::ToUpper(inStr); }

std::u16string TextUtils::StripNonAlphaNum(std::u16string_view src) {
  static const Unicode::Regex kNotAlphaNum(u"[^\\p{L}\\s\\d]", {.ignoreCase = true});
  return kNotAlphaNum.Replace(src, u"");
}

std::u16string TextUtils::Utf16ToUtf8(std::u16string_view utf16String) {
  const std::string bytes = Unicode::Utf16ToUtf8(utf16String);
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
  return out;
}

}  // namespace vel
