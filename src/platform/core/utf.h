#pragma once
// Minimal UTF-8 <-> UTF-16 for the loaders; bad bytes become U+FFFD. Text work uses platform/text.
#include <string>
#include <string_view>

namespace vel {

// `hadErrors` (when given) is set when some bytes were not UTF-8.
std::u16string Utf8ToUtf16(std::string_view s, bool* hadErrors = nullptr);
std::string Utf16ToUtf8(std::u16string_view s);

}  // namespace vel
