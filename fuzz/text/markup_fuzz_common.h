#pragma once
// Shared checks of the markup fuzz targets: any input parses, and the result is consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text/markup.h"

namespace vel::fuzz {

// Bytes as 16-bit units (odd trailing byte dropped), so lone surrogates and any unit can appear.
inline std::u16string Units(const uint8_t* data, size_t size) {
  std::u16string s(size / 2, u'\0');
  for (size_t k = 0; k < s.size(); ++k) s[k] = static_cast<char16_t>(data[2 * k] | (data[2 * k + 1] << 8));
  return s;
}

inline void Check(const std::u16string& source, const MarkupResult& r) {
  if (r.chars.size() != source.size() || r.visibleText.size() != r.visibleToSource.size() || r.styles.empty())
    std::abort();
  size_t visible = 0;
  int last = -1;
  for (size_t k = 0; k < source.size(); ++k) {
    const MarkupChar& c = r.chars[k];
    if (c.style < 0 || static_cast<size_t>(c.style) >= r.styles.size()) std::abort();
    if (c.isTag) continue;
    int at = r.visibleToSource[visible];
    if (at != static_cast<int>(k) || at <= last || r.visibleText[visible] != source[k]) std::abort();
    last = at;
    ++visible;
  }
  if (visible != r.visibleText.size()) std::abort();
}

}  // namespace vel::fuzz
