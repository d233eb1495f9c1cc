// Reading the UI text's layout back: character and phrase positions, preferred sizes of other texts,
// the text without markup, per-character records and the text with explicit line breaks.
#include <cmath>
#include <string>

#include "l10n/text_utils.h"
#include "platform/base/log.h"
#include "text/ui_text.h"
#include "text/ui_text_passes.h"
#include "text/ui_text_renderer.h"
#include "text/utext_create.h"

namespace vel {
namespace {

// The size the renderer laid the text out at.
float LayoutFontSize(const UiTextRenderer& r, const UiTextGenerator& gen) {
  // With best fit on, the generator chooses the size itself and the fontSize field no longer
  // describes the layout.
  return r.resizeForBestFit ? static_cast<float>(gen.FontSizeUsedForBestFit()) : r.fontSize;
}

std::string Vec(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace

std::u16string UiText::GetParsedText() { return TextUtils::RemoveTags(GetText()); }

void UiText::SetCharsInfo() {
  if (!textUI) return;
  const UiTextGenerator& gen = textUI->Rebuild();
  const int n = gen.CharacterCount();
  // Leaves the earlier records in place, and keeps n - 1 from turning into a huge unsigned size
  // below.
  if (n == 0) return;
  auto records = std::make_shared<std::vector<CharacterInfo>>(static_cast<size_t>(n - 1));
  const std::u16string& text = textUI->text;
  // Positions past the end of the text get a zero character, so the record count may exceed the
  // text length.
  for (size_t i = 0; i < records->size(); ++i) (*records)[i].character = i < text.size() ? text[i] : u'\0';
  // A fresh array replaces the old one instead of being written over, so copies of textInfo handed
  // out earlier keep their records.
  textInfo.characterInfo = std::move(records);
  textInfo.characterCount = n - 1;
}

Vector2 UiText::GetPreferredValues(std::u16string_view textStr) {
  if (!textUI) return {0, 0};
  UiTextGenerator& gen = textUI->MeasuringGenerator();
  const UiTextSettings s = textUI->Settings();
  return Vector2{gen.GetPreferredWidth(textStr, s), gen.GetPreferredHeight(textStr, s)} * _fontScale;
}

// Returns the text with the current layout's breaks written as newlines. Despite the name, the
// renderer's own text stays as it is; the rebuild makes the line starts match that text.
std::u16string UiText::SetHyphenedText() {
  if (!textUI) return {};
  const UiTextGenerator& gen = textUI->Rebuild();
  std::vector<int> starts;
  for (const UiLineRecord& line : gen.Lines()) starts.push_back(line.startCharIdx);
  return MakeLineBreaksExplicit(textUI->text, starts, UTextCreate::ColorOpenTag());
}

std::u16string UiText::GetHyphenedText() { return GetText(); }

Vector3 UiText::GetCharPosition(int charIndex) {
  if (!textUI) return {0, 0, 0};
  // A copy, because the renderer's text may be replaced below and must be put back exactly.
  const std::u16string shown = textUI->text;
  // A leading tag would hide the first character's record; measure with a space in front.
  const bool padded = !shown.empty() && shown[0] == u'<';
  if (padded) textUI->text = u" " + shown;
  const UiTextGenerator& gen = textUI->Rebuild();
  Vector3 result{0, 0, 0};
  const int n = gen.CharacterCount();
  // Both limits are needed: the generator may hold fewer records than the text has characters when
  // lines are cut off, and it may also count beyond the text.
  if (charIndex >= 0 && static_cast<size_t>(charIndex) < textUI->text.size() && n > 0 && charIndex < n) {
    const UiCharRecord& c = gen.Characters()[static_cast<size_t>(charIndex)];
    const float fs = LayoutFontSize(*textUI, gen);
    const float ly = transform()->LocalPosition().y;
    // The cursor marks the top of the line, so y is lowered by two thirds of the font size. With
    // size 50, cursor y 0 and scale 0.6 that is 20 below the object's local y.
    result = {_fontScale * c.cursorPos.x, ly + _fontScale * (c.cursorPos.y - fs / 1.5f), 0};
  }
  if (padded) {
    // Put back and laid out again at once, so later readers of the generator do not meet the
    // padded text.
    textUI->text = shown;
    textUI->Rebuild();
  }
  return result;
}

Aabb UiText::GetPhraseBounds(int firstCharacterIndex, int lastCharacterIndex) {
  return GetPhraseBounds(GetComponent<TextCanvas>(), firstCharacterIndex, lastCharacterIndex);
}

Aabb UiText::GetPhraseBounds(TextCanvas* textCanvas, int first, int last) {
  if (!textUI) return {};
  // The canvas affects only this log line; the bounds are computed the same way without it.
  if (textCanvas == nullptr) Log::Info("GetPhraseBounds : canvas = null!");
  const UiTextGenerator& gen = textUI->Rebuild();
  const int n = gen.CharacterCount();
  // More characters than records means part of the text was not laid out, and no bounds are
  // reported then.
  if (n == 0 || textUI->text.size() > static_cast<size_t>(n)) return {};
  if (first < 0 || first >= n) {
    Log::Warning("GetPhraseBounds: firstCharacterIndex = " + std::to_string(first) + " out of range !");
    return {};
  }
  if (last < 0 || last >= n) {
    Log::Warning("GetPhraseBounds: lastCharacterIndex  = " + std::to_string(last) + " out of range !");
    return {};
  }
  const UiCharRecord& a = gen.Characters()[static_cast<size_t>(first)];
  const UiCharRecord& b = gen.Characters()[static_cast<size_t>(last)];
  const float fs = LayoutFontSize(*textUI, gen);
  const float sc = _fontScale;
  const Vector3 local = transform()->LocalPosition();
  // From the first cursor to the far edge of the last character, one line high. With cursors at 10
  // and 70, a last width of 20, scale 0.5 and font size 50 this is 40 x 25. The absolute value
  // keeps the width positive when the last character sits further left on another line.
  const Vector3 size{sc * (std::fabs(a.cursorPos.x - b.cursorPos.x) + b.charWidth), sc * fs, 0};
  // Half the width is added because the box must start at the first cursor: in the same example it
  // runs from 5 to 45 relative to the object's x.
  const Vector3 centre{local.x + sc * a.cursorPos.x + size.x / 2, local.y + sc * (a.cursorPos.y - fs / 1.5f),
                       0};
  return Aabb::FromCenterSize(centre, size);
}

// Picks the text that best fit lays out at the larger size; a tie or a missing renderer gives the
// first, and an empty text loses to the other.
std::u16string UiText::GetStringWithFontSizeMax(std::u16string_view textStr0, std::u16string_view textStr1) {
  if (textStr0.empty()) return std::u16string(textStr1);
  if (textStr1.empty() || !textUI) return std::u16string(textStr0);
  UiTextSettings s = textUI->Settings();
  s.resizeForBestFit = true;
  UiTextGenerator& gen = textUI->MeasuringGenerator();
  gen.Populate(textStr0, s);
  // Read before the second Populate, which reuses the same generator and replaces this result.
  const int size0 = gen.FontSizeUsedForBestFit();
  gen.Populate(textStr1, s);
  const int size1 = gen.FontSizeUsedForBestFit();
  return std::u16string(size1 > size0 ? textStr1 : textStr0);
}

Aabb UiText::GetPhraseBoundsFromVertex(int first, int last) {
  if (!textUI) return {};
  UiTextGenerator gen;
  gen.Populate(textUI->text, textUI->Settings());
  const std::vector<GlyphQuad> quads = gen.BuildQuads(1);
  for (int i : {first, last}) {
    if (i < 0 || static_cast<size_t>(i) >= quads.size()) continue;
    const GlyphQuad& q = quads[static_cast<size_t>(i)];
    Log::Info(Vec((q.corners[0] + q.corners[2]) * 0.5f));
  }
  return {};
}

}  // namespace vel
