/*
 * Resolves a family name to a Font of four style faces and measures text with them.
 * FontLibrary::Get answers from its cache or walks a chain of sources, from an override file
 * through shipped and fontconfig families to fontconfig's nearest match, and Impl::Build completes
 * the regular face it finds with the other styles. Impl keeps loaded faces apart from finished
 * Fonts, so several Fonts can share one FontFace and its shaping cache. Measuring shapes in font
 * units and scales to the asked size at the end.
 */
#include "platform/text/font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/text/font_face.h"
#include "platform/text/text_chars.h"

namespace vel {
namespace {

struct FcMatchResult {
  std::string path;
  // Which face inside the file, as a collection such as a .ttc holds several.
  int index = 0;
  std::vector<std::string> families;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

// Compares byte by byte, ignoring case. The casts matter because std::tolower is undefined for
// negative char values, which UTF-8 names can contain.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool FontconfigReady() {
  // Initialised once; a failure is remembered too, and FcFind then returns nothing from there on.
  static bool ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);  // hand fontconfig's configuration back at exit (leak checkers look at it)
    return true;
  }();
  return ready;
}

// Gives fontconfig's nearest match, which may be another family or style than the one asked for.
// Callers that need the real family must check the result, as FamilyFace does.
std::optional<FcMatchResult> FcFind(std::string_view family, bool bold, bool italic) {
  if (!FontconfigReady()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // FontFace::Open refuses fonts that are not scalable, so scalable ones are asked for here.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to come before FcFontMatch: they apply the configured aliases and fill
  // in the properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  FcMatchResult out;
  // The strings fetched below belong to the match, so they are copied before it is destroyed.
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    out.path = reinterpret_cast<char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &out.weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &out.slant);
  FcChar8* name = nullptr;
  // One font can carry several family names, for instance in different languages, and HasFamily
  // accepts any of them.
  for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n)
    out.families.emplace_back(reinterpret_cast<char*>(name));
  FcPatternDestroy(match);
  if (out.path.empty()) return std::nullopt;
  return out;
}

bool HasFamily(const FcMatchResult& m, std::string_view family) {
  return std::any_of(m.families.begin(), m.families.end(),
                     [&](const std::string& f) { return SameName(f, family); });
}

}  // namespace

Font::Font(std::string family, std::array<std::shared_ptr<FontFace>, 4> faces, std::array<bool, 4> synthetic)
    : family_(std::move(family)), faces_(std::move(faces)), synthetic_(synthetic) {}
Font::~Font() = default;

const std::string& Font::Path(FontStyle style) const { return Face(style).Path(); }

FontMetrics Font::Metrics(float size, FontStyle style) const {
  const FontFace& f = Face(style);
  // Font units to layout units: at size 50 with 1000 units per em, k is 0.05 and an ascender of
  // 800 becomes 40.
  float k = size / f.UnitsPerEm();
  return {f.Ascender() * k, f.Descender() * k, f.LineHeight() * k};
}

// Shapes the stretches between characters that take no room and adds up their advances. For
// "ab\ncd" that is "ab" and "cd", so there is no kerning across the break.
float Font::MeasureWidth(std::u16string_view text, float size, FontStyle style) const {
  FontFace& f = Face(style);
  // Depends on the face itself rather than on IsSynthetic: an override file that is already bold
  // gets no extra width, although its bold style counts as synthetic.
  float extra = (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !f.IsBold()
                    ? f.EmboldenAdvance()
                    : 0;
  float units = 0;
  size_t start = 0;
  auto flush = [&](size_t end) {
    // Neighbouring characters without room, or one at either end, leave an empty stretch.
    if (end <= start) return;
    const auto& run = f.Shape(text.substr(start, end - start));
    // Units with no advance of their own, such as combining marks, must not be widened by the
    // emboldening.
    for (float a : run.unitAdvance) units += a + (a != 0 ? extra : 0);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (TextChars::TakesNoRoom(text[i])) {
      flush(i);
      start = i + 1;
    }
  }
  flush(text.size());
  return units * size / f.UnitsPerEm();
}

bool Font::HasGlyph(char32_t c, FontStyle style) const { return Face(style).HasGlyph(c); }

struct FontLibrary::Impl {
  // The fonts the game ships in its resources (kShippedFontFolder), read once, when first asked for.
  struct ShippedFace {
    std::string family;
    bool bold = false;
    bool italic = false;
    std::shared_ptr<FontFace> face;
  };
  std::vector<ShippedFace> shipped;
  bool shippedRead = false;

  // Keyed by family, newline and override path. A null value records that no font could be loaded,
  // so the search and its warning are not repeated.
  std::map<std::string, std::shared_ptr<Font>> fonts;
  std::map<std::string, std::shared_ptr<FontFace>> faces;  // by path and index
  std::vector<std::string> fallbacks{std::string(kFamilyNotoSans), std::string(kFamilyDejaVuSans)};

  // Only successes are cached, so a file that failed to load is tried again at the next request.
  std::shared_ptr<FontFace> LoadFace(const std::string& path, int index) {
    std::string key = path + "#" + std::to_string(index);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    auto face = FontFace::Load(path, index);
    if (face) faces[key] = face;
    return face;
  }

  void ReadShipped() {
    if (shippedRead) return;
    const std::vector<std::string> names = Resources::List(std::string(kShippedFontFolder));
    if (names.empty()) return;  // no resources mounted yet: asked again next time
    // Set only once the listing has something in it; setting it earlier would hide the shipped
    // fonts for good if the first request came before the resources were mounted.
    shippedRead = true;
    for (const std::string& name : names) {
      // The length test comes first because substr would throw on a name shorter than four
      // characters.
      const bool isFont = name.size() > 4 && (SameName(name.substr(name.size() - 4), ".ttf") ||
                                              SameName(name.substr(name.size() - 4), ".otf"));
      if (!isFont) continue;
      const std::string path = std::string(kShippedFontFolder) + "/" + name;
      std::vector<uint8_t> bytes;
      std::shared_ptr<FontFace> face;
      // Loads face 0 of the file; the resource path serves as the name that Path() reports.
      if (Resources::ReadBytes(path, bytes)) face = FontFace::LoadFromMemory(std::move(bytes), path);
      if (!face || face->FamilyName().empty()) {
        Log::Warning("Font: " + path + " is not a readable font file; it is left out");
        continue;
      }
      shipped.push_back({face->FamilyName(), face->IsBold(), face->IsItalic(), face});
    }
  }

  // A face of a family the game ships, in exactly that style; null when it ships none.
  std::shared_ptr<FontFace> ShippedFamilyFace(std::string_view family, bool bold, bool italic) {
    ReadShipped();
    for (const ShippedFace& s : shipped)
      if (SameName(s.family, family) && s.bold == bold && s.italic == italic) return s.face;
    return nullptr;
  }

  // The shipped family when the game has it, else the one fontconfig really has.
  std::shared_ptr<FontFace> AnyFamilyFace(std::string_view family, bool bold, bool italic) {
    if (auto face = ShippedFamilyFace(family, bold, italic)) return face;
    return FamilyFace(family, bold, italic);
  }

  // The regular face of a family fontconfig really has (not a substitute).
  std::shared_ptr<FontFace> FamilyFace(std::string_view family, bool bold, bool italic) {
    auto m = FcFind(family, bold, italic);
    // A substitute from fontconfig counts as not found, so that Get can go on to its own
    // fallbacks.
    if (!m || !HasFamily(*m, family)) return nullptr;
    // The nearest match for bold may be the regular file. Returning null makes Build mark the
    // style synthetic; semi-bold and heavier pass as bold, and an oblique face passes as italic. A
    // regular request is not checked this way and takes the weight and slant fontconfig offers.
    if (bold && m->weight < FC_WEIGHT_DEMIBOLD) return nullptr;
    if (italic && m->slant == FC_SLANT_ROMAN) return nullptr;
    return LoadFace(m->path, m->index);
  }

  // The styles come from the same source as the regular face: the shipped family's own files, or
  // fontconfig's (a shipped family is never mixed with a system one).
  std::shared_ptr<Font> Build(const std::string& family, std::shared_ptr<FontFace> regular,
                              bool lookUpStyles) {
    std::array<std::shared_ptr<FontFace>, 4> faces{regular, nullptr, nullptr, nullptr};
    std::array<bool, 4> synthetic{false, true, true, true};
    if (lookUpStyles) {
      // Compares pointers, not names: a system face of the same family must lead to system styles.
      // The regular face is never null here, so a family that is not shipped compares unequal.
      const bool isShipped = ShippedFamilyFace(family, false, false) == regular;
      auto styleFace = [&](bool bold, bool italic) {
        return isShipped ? ShippedFamilyFace(family, bold, italic) : FamilyFace(family, bold, italic);
      };
      faces[1] = styleFace(true, false);
      faces[2] = styleFace(false, true);
      faces[3] = styleFace(true, true);
    }
    // Has to run before the gaps are filled below, since a null entry is what marks a style as
    // synthetic.
    for (int s = 1; s < 4; ++s) synthetic[s] = faces[s] == nullptr;
    if (!faces[1]) faces[1] = regular;
    if (!faces[2]) faces[2] = regular;
    // Bold italic starts from the closest real face: bold, else italic, else regular. With only
    // regular and italic files it uses the italic one and stays marked synthetic.
    if (!faces[3]) faces[3] = faces[1] != regular ? faces[1] : faces[2];
    return std::make_shared<Font>(family, faces, synthetic);
  }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

void FontLibrary::SetFallbackFamilies(std::vector<std::string> families) {
  impl_->fallbacks = std::move(families);
  // Cached results, failures included, depend on the fallbacks. The loaded faces stay, so
  // rebuilding a Font need not read its file again, and Fonts already handed out live on through
  // their shared pointers.
  impl_->fonts.clear();
}

std::shared_ptr<Font> FontLibrary::Get(std::string_view family, std::string_view overridePath) {
  std::string key = std::string(family) + "\n" + std::string(overridePath);
  auto cached = impl_->fonts.find(key);
  if (cached != impl_->fonts.end()) return cached->second;

  std::shared_ptr<Font> font;
  std::string problem;  // what went wrong, for the one warning
  if (!overridePath.empty()) {
    auto face = impl_->LoadFace(std::string(overridePath), 0);
    if (face) {
      // No style lookup for an override: all four styles are drawn from the one given file.
      font = impl_->Build(face->FamilyName(), face, false);
    } else {
      problem = "cannot load the font file '" + std::string(overridePath) + "' given by the setting";
    }
  }
  if (!font) {
    if (auto face = impl_->AnyFamilyFace(family, false, false)) {
      font = impl_->Build(std::string(family), face, true);
    } else {
      if (problem.empty())
        problem = "neither the game nor fontconfig has the family '" + std::string(family) + "'";
      for (auto& other : impl_->fallbacks) {
        // This family has just been tried without success.
        if (SameName(other, family)) continue;
        if (auto f = impl_->AnyFamilyFace(other, false, false)) {
          font = impl_->Build(other, f, true);
          break;
        }
      }
      if (!font) {
        // Last resort, without the HasFamily check, so a substitute is welcome. The empty family
        // in the second try leaves the choice to fontconfig's defaults.
        auto any = FcFind(family, false, false);
        if (!any) any = FcFind("", false, false);
        if (any) {
          if (auto face = impl_->LoadFace(any->path, any->index))
            font = impl_->Build(face->FamilyName(), face, true);
        }
      }
    }
  }
  if (!font) {
    Log::Warning("Font: " + (problem.empty() ? "no font '" + std::string(family) + "'" : problem) +
                 "; no font at all can be loaded, texts stay empty");
    impl_->fonts[key] = nullptr;
    return nullptr;
  }
  // A problem together with a font means that a fallback stepped in.
  if (!problem.empty())
    Log::Warning("Font: " + problem + "; using '" + font->Family() + "' (" + font->Path() + ")");
  impl_->fonts[key] = font;
  return font;
}

void FontLibrary::ClearGlyphCaches() {
  // Shipped faces are not in this map. They drop their stale glyphs in Raster, when they see the
  // generation that Clear has raised.
  for (auto& [key, face] : impl_->faces) face->ClearRasterCache();
  atlas_.Clear();
}

}  // namespace vel
