#pragma once
// How the layout treats special characters.
namespace vel::TextChars {

inline constexpr char16_t kSoftHyphen = u'\u00AD';
inline constexpr char16_t kHairSpace = u'\u200A';
inline constexpr char16_t kNewLine = u'\n';

// Controls and invisible format characters: never shaped, no room, no glyph.
inline bool TakesNoRoom(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == kSoftHyphen || c == u'\u200B' || c == u'\u200C' ||
         c == u'\u200D' || c == u'\u2060' || c == u'\uFEFF';
}

// Spaces after which a line may break (the no-break spaces U+00A0, U+2007, U+202F are not among them).
inline bool IsBreakingSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u1680' || (c >= 0x2000 && c <= 0x200A && c != 0x2007) ||
         c == u'\u205F' || c == u'\u3000' || c == u'\u200B';
}

}  // namespace vel::TextChars
