#pragma once
// Fonts: a family the game ships in its resources ("Fonts/"), else one found through fontconfig (or a
// file given by a setting), with its regular, bold, italic and bold-italic faces. FreeType reads metrics and
// rasterises, HarfBuzz gives advances and kerning. Sizes are in layout units (the unit the caller lays text
// out in, e.g. the UI renderer's 50-unit design size); glyphs are rasterised only when quads are built, at
// the on-screen pixel size.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/glyph_atlas.h"

namespace vel {

// Same values as the game's TextStyle.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline constexpr std::string_view kFamilyNotoSans = "Noto Sans";
inline constexpr std::string_view kFamilyDejaVuSans = "DejaVu Sans";
// The resource folder of the fonts the game ships (read through the resources, so the same files serve
// every machine and a phone's packed assets).
inline constexpr std::string_view kShippedFontFolder = "Fonts";

// Vertical metrics at one size, y up from the baseline.
struct FontMetrics {
  float ascender = 0;    // > 0
  float descender = 0;   // < 0
  float lineHeight = 0;  // baseline-to-baseline distance at line spacing 1 (ascender - descender + gap)
};

class FontFace;  // one loaded file (internal; see font_face.h)

class Font {
 public:
  // Use FontLibrary::Get; public for make_shared only.
  Font(std::string family, std::array<std::shared_ptr<FontFace>, 4> faces, std::array<bool, 4> synthetic);
  ~Font();

  // The family actually in use (after any fallback).
  const std::string& Family() const { return family_; }
  // File of the face that draws this style (bold may be the regular file drawn emboldened).
  const std::string& Path(FontStyle style = FontStyle::Normal) const;
  // Whether the style is synthesised from another face (no such face in the family).
  bool IsSynthetic(FontStyle style) const { return synthetic_[static_cast<int>(style) & 3]; }

  FontMetrics Metrics(float size, FontStyle style = FontStyle::Normal) const;
  // Advance width of one line of plain text (no markup, no wrapping; '\n' counts as nothing),
  // kerning included. Never rasterises.
  float MeasureWidth(std::u16string_view text, float size, FontStyle style = FontStyle::Normal) const;
  bool HasGlyph(char32_t c, FontStyle style = FontStyle::Normal) const;

  FontFace& Face(FontStyle style) const { return *faces_[static_cast<int>(style) & 3]; }

 private:
  std::string family_;
  std::array<std::shared_ptr<FontFace>, 4> faces_;
  std::array<bool, 4> synthetic_;
};

class FontLibrary {
 public:
  // The process-wide library (fonts are shared by every text).
  static FontLibrary& Shared();

  // The font for a family name ("Noto Sans", "DejaVu Sans"). When overridePath is not empty (the
  // value of a setting), that file is tried first; then the family among the shipped fonts, then
  // through fontconfig. Fallbacks, with one warning line naming what was asked for and what is used:
  // a bad override path -> the family; a family neither has -> the other of Noto Sans / DejaVu Sans
  // (shipped first) -> whatever font fontconfig offers. Returns null
  // (one warning) only when no font at all can be loaded. The same request returns the same Font.
  std::shared_ptr<Font> Get(std::string_view family, std::string_view overridePath = {});

  // The families tried, in order, when the asked-for family is missing (Noto Sans, DejaVu Sans by
  // default); forgets the fonts already found.
  void SetFallbackFamilies(std::vector<std::string> families);

  // Where rasterised glyphs live. Quads of both generators always use the shared library's atlas.
  GlyphAtlas& Atlas() { return atlas_; }
  // Forgets every rasterised glyph and empties the atlas (e.g. after a big change of window size).
  void ClearGlyphCaches();

  FontLibrary();
  ~FontLibrary();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  GlyphAtlas atlas_;
};

}  // namespace vel
