/*
 * Translates the text interface into fields of a RichTextRenderer on the same object and searches
 * for the font size that fits the container. Plain setters only write a field, which the renderer
 * picks up at its next late frame; setting text, colour or a fixed size, and the layout queries,
 * rebuild at once. Auto-sizing needs a size range, a non-empty text and a container with a height,
 * and whichever of these arrives last starts the search. The search lays the real text out at
 * falling sizes and measures its longest word on a second renderer shared by all views.
 */
#include "text/stm_text.h"

#include <cmath>

#include "core/m_ctrl.h"
#include "l10n/text_utils.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/world.h"
#include "platform/text/unicode.h"
#include "platform/tween/tweens.h"
#include "text/rich_text_renderer.h"
#include "text/text_view_common.h"
#include "text/utext_create.h"

namespace vel {
namespace {

// Anchors and the container points that sit at the object's position, in anchor order.
constexpr Vector2 kAnchorPoints[9] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                      {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};

// Rounds to the nearest step after clamping: 0.5 becomes 127.5, plus 0.5 and cut to 128. GetColor
// divides by 255 again, so it returns about 0.502 for that channel.
Color32 ToBytes(Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

void StmText::OnCreate() {
  // Looked up once, here. A renderer added to the object later is not found, and the view then
  // goes on answering with defaults.
  stm = GetComponent<RichTextRenderer>();
  charSoftHyphen = TextUtils::charSoftHyphen;
  if (stm == nullptr) {
    Log::Warning(ObjectPathOf(gameObject()) + ": StmText needs a RichTextRenderer on the same object");
    return;
  }
  stm->lineSpacing = MCtrl::defaultFontLineSpacing * 0.85f;
}

void StmText::OnDestroy() {
  if (stm) Tweens::Kill(stm, false);
}

// ---------------------------------------------------------------- renderer settings

AnchorPoint StmText::GetAlignment() const {
  // The renderer's alignment holds only a column, so the row is not kept: after setting UpperLeft
  // this returns MiddleLeft.
  if (!stm) return AnchorPoint::MiddleCenter;
  switch (stm->alignment) {
    case RichTextAlign::Center:
      return AnchorPoint::MiddleCenter;
    case RichTextAlign::Left:
      return AnchorPoint::MiddleLeft;
    case RichTextAlign::Right:
      break;
  }
  return AnchorPoint::MiddleRight;
}

void StmText::SetAlignment(AnchorPoint value) {
  const int v = static_cast<int>(value);
  if (!stm || v < 0 || v > 8) return;
  static constexpr RichTextAlign kByColumn[3] = {RichTextAlign::Left, RichTextAlign::Center,
                                                 RichTextAlign::Right};
  // AnchorPoint counts row by row in threes, so the remainder is the column: LowerCenter is 7, 7 %
  // 3 is 1, which is Center.
  stm->alignment = kByColumn[v % 3];
}

HorizontalWrap StmText::GetHorizontalOverflow() const {
  return !stm || stm->wrapWidth == 0 ? HorizontalWrap::Overflow : HorizontalWrap::Wrap;
}

void StmText::SetHorizontalOverflow(HorizontalWrap value) {
  if (!stm) return;
  if (value == HorizontalWrap::Overflow) {
    stm->wrapWidth = 0;
  } else if (stm->wrapWidth == 0) {
    // A wrap width of 0 stands for no wrapping, so switching wrapping on needs some other value.
    // The 1 holds until SetTextContainerSize or an auto-sized SetText writes the real width; a
    // width already set is kept.
    stm->wrapWidth = 1;
  }
}

VerticalWrap StmText::GetVerticalOverflow() const {
  // Without a renderer this answers Truncate, whereas the horizontal getter answers Overflow.
  return stm && stm->limitMode == HeightLimitMode::Ignore ? VerticalWrap::Overflow : VerticalWrap::Truncate;
}

void StmText::SetVerticalOverflow(VerticalWrap value) {
  if (stm)
    stm->limitMode = value == VerticalWrap::Overflow ? HeightLimitMode::Ignore : HeightLimitMode::CutOff;
}

TextStyle StmText::GetFontStyle() const {
  return stm ? static_cast<TextStyle>(stm->style) : TextStyle::Normal;
}
void StmText::SetFontStyle(TextStyle value) {
  if (stm) stm->style = static_cast<FontStyle>(value);
}
float StmText::GetLineSpacing() const { return stm ? stm->lineSpacing : 1.0f; }
void StmText::SetLineSpacing(float value) {
  if (stm) stm->lineSpacing = value;
}
bool StmText::GetRichText() const { return stm && stm->richText; }
void StmText::SetRichText(bool value) {
  if (stm) stm->richText = value;
}
float StmText::GetCharacterSpacing() const { return stm ? stm->characterSpacing : 0.0f; }
void StmText::SetCharacterSpacing(float value) {
  if (stm) stm->characterSpacing = value;
}
bool StmText::GetVisible() const { return stm && stm->Enabled(); }
void StmText::SetVisible(bool value) {
  if (stm) stm->SetEnabled(value);
}
std::u16string StmText::GetText() const { return stm ? stm->text : std::u16string(); }

Color StmText::GetColor() const {
  if (!stm) return {};
  const Color32 c = stm->color32;
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void StmText::SetColor(Color value) {
  if (!stm) return;
  stm->color32 = ToBytes(value);
  stm->Rebuild();
}

Vector2 StmText::GetPivot() const {
  const int a = stm ? static_cast<int>(stm->anchor) : -1;
  // Without a renderer the result is {0, 0}, the same as for the lower-left anchor.
  return a >= 0 && a < 9 ? kAnchorPoints[a] : Vector2{0, 0};
}

void StmText::SetPivot(Vector2 value) {
  if (!stm) return;
  for (int a = 0; a < 9; ++a) {
    // Only the nine listed points can be stored: {0.5, 1} selects index 1, the upper centre, while
    // {0.3, 1} matches nothing and leaves the anchor as it was.
    if (kAnchorPoints[a] == value) stm->anchor = static_cast<TextAnchor>(a);
  }
}

float StmText::GetPreferredWidth() { return stm ? stm->PreferredWidth() : 0.0f; }
float StmText::GetPreferredHeight() { return stm ? stm->PreferredHeight() : 0.0f; }

void StmText::ForceMeshUpdate() {
  if (stm) stm->Rebuild();
}

void StmText::SetShadow(Color color) {
  if (!stm) return;
  // A fresh copy for this view: the default material is one static object, and changing a material
  // shared with other renderers would change their shadows too.
  auto material = std::make_shared<RichTextMaterial>(RichTextRenderer::DefaultShadowMaterial());
  material->shadowColor = color;
  material->shadowDistance = 1.5f;
  stm->material = std::move(material);
}

void StmText::DoColor(Color /*hideColor*/, float /*duration*/, std::function<void()> callback) {
  if (callback) callback();
}

BoxCollider* StmText::AddBoxCollider() {
  // An existing collider is reused, so a second call only resizes it. Changing the container does
  // not touch the collider; call this again afterwards.
  BoxCollider* box = GetComponent<BoxCollider>();
  if (box == nullptr) box = gameObject()->AddComponent<BoxCollider>();
  box->size = {_textContainerSize.x, _textContainerSize.y, 0};
  box->Refresh();
  return box;
}

// ---------------------------------------------------------------- text and sizing

void StmText::SetText(std::u16string_view value) {
  // The text as given is kept even without a renderer, because ForceAutoSize checks this copy, not
  // the renderer's, for being empty.
  textTmpPre = std::u16string(value);
  if (!stm) return;
  stm->text = *textTmpPre;
  if (_enableAutoSizing) {
    // SetHorizontalOverflow may have changed the wrap width, and the fit must be judged against
    // the container. If ForceAutoSize returns early, as for an empty text, the renderer lays the
    // new text out at its late frame.
    stm->wrapWidth = _textContainerSize.x;
    ForceAutoSize();
  } else {
    stm->Rebuild();
  }
}

void StmText::SetTextContainerSize(Vector2 value) {
  _textContainerSize = value;
  // The limits are written before the early returns below, so they follow the container even when
  // no new fit is started.
  if (stm) {
    stm->wrapWidth = value.x;
    stm->heightLimit = value.y;
  }
  // _textContainerSizePrev is the last size that led to a fit or a re-applied font size; getting
  // nearly the same size again costs no layout.
  if (NearlyEqual(value, _textContainerSizePrev)) return;
  if (textTmpPre && !textTmpPre->empty() && _enableAutoSizing) {
    _textContainerSizePrev = value;
    ForceAutoSize();
    return;
  }
  // While the font size is still 50 and was 50 before, nothing is re-applied here, and the new
  // limits take effect at the renderer's late frame.
  if (_fontSize == 50 && _fontSizePrev == 50) return;
  _fontSizePrev = _fontSize;
  _textContainerSizePrev = value;
  FontSize(_fontSize);
}

void StmText::FontSize(float fontSizeMax, float fontSizeMin) {
  // Must be worked out before the members are overwritten. The same range given twice only
  // switches auto-sizing on; the next SetText then does the fitting.
  const bool changed = fontSizeMax != _fitMaxSize || fontSizeMin != _fitMinSize;
  _fitMaxSize = fontSizeMax;
  _fitMinSize = fontSizeMin;
  _enableAutoSizing = true;
  if (changed && textTmpPre && !textTmpPre->empty() && _textContainerSize != Vector2{0, 0}) ForceAutoSize();
}

void StmText::FontSize(float size) {
  // A fixed size ends auto-sizing, even without a renderer, so later SetText calls keep this size.
  _enableAutoSizing = false;
  _fontSize = size;
  if (!stm) return;
  stm->size = size;
  stm->Rebuild();
}

void StmText::ForceAutoSize() {
  // heightLimit is set by SetTextContainerSize; without a positive one no height could pass the
  // test below, and the loop would run through all sizes for nothing.
  if (!_enableAutoSizing || !textTmpPre || textTmpPre->empty() || _textContainerSize == Vector2{0, 0} ||
      !stm || !(stm->heightLimit > 0)) {
    return;
  }
  // Small ranges need finer steps: from 50 down to 15 whole units give at most 36 layouts, while a
  // maximum of 5 or less goes down by 0.1.
  const float step = _fitMaxSize > 5 ? 1.0f : 0.1f;
  // Going down from the maximum makes the first size that passes the largest one on this grid.
  // _fontSize is written only on a pass; otherwise the renderer stays at the last size tried.
  for (float size = _fitMaxSize; size >= _fitMinSize; size -= step) {
    stm->size = size;
    const RichTextGenerator& gen = stm->Rebuild();
    // Strictly less: a text exactly as high as the limit is tried again one step smaller.
    if (!(gen.PreferredHeight() < stm->heightLimit)) continue;
    const std::u16string word = TextUtils::GetWordMaximumLength(gen.ParsedText());
    // Measured at ten times the container width so that the word is not broken to fit. In a
    // container 100 wide it is laid out at 1000; a result of 120 exceeds 100, and the next smaller
    // size is tried.
    const float w = GetPreferredWidth(word, {_textContainerSize.x * 10, _textContainerSize.y});
    if (w <= stm->wrapWidth) {
      // The renderer already holds the layout for this size, since the word was measured on the
      // other renderer; no further Rebuild is needed.
      _fontSize = size;
      return;
    }
  }
}

float StmText::GetPreferredWidth(std::u16string_view text, Vector2 textContSize) {
  // The measuring object is created at first use and then reused by all views, and made again if
  // the reference has become empty.
  if (!stmTest) {
    IBrellinText* probe = UTextCreate::CreateUiTextGO(nullptr, "StmTestGo", true);
    GameObject* go = probe ? probe->GetGameObj() : nullptr;
    RichTextRenderer* r = go ? go->GetComponent<RichTextRenderer>() : nullptr;
    if (r == nullptr && go != nullptr)
      r = go->AddComponent<RichTextRenderer>();  // the factory made a UI text
    if (go != nullptr) {
      // Placed one screen height below its origin.
      go->transform()->SetLocalPosition({0, -MCtrl::ScreenHeight, 0});
      // It only measures; laying out does not need the drawing pass.
      for (vel::Renderer* drawn : go->GetComponents<vel::Renderer>()) drawn->SetEnabled(false);
    }
    stmTest = r;
  }
  RichTextRenderer* m = stmTest.Get();
  // A width of 0 passes the word test in ForceAutoSize, so the height alone then decides.
  if (m == nullptr || !stm) return 0;
  // The renderer still holds what the previous caller left in it, so these settings are copied on
  // each call; a new field that affects width has to be added here as well.
  m->fontFamily = stm->fontFamily;
  m->style = stm->style;
  m->wrapWidth = textContSize.x;
  m->heightLimit = textContSize.y;
  m->size = stm->size;
  m->characterSpacing = stm->characterSpacing;
  m->lineSpacing = stm->lineSpacing;
  m->richText = stm->richText;
  m->baseOffset = stm->baseOffset;
  m->anchor = stm->anchor;
  m->alignment = stm->alignment;
  m->bestFit = false;
  m->text = std::u16string(text);
  return m->Rebuild().PreferredWidth();
}

// ---------------------------------------------------------------- layout queries

std::u16string StmText::GetParsedText() { return stm ? stm->Rebuild().ParsedText() : std::u16string(); }

// Unlike SetHyphenedText, this leaves the shown text unchanged.
std::u16string StmText::GetHyphenedText() { return stm ? stm->Rebuild().HyphenatedText() : std::u16string(); }

std::u16string StmText::SetHyphenedText() {
  if (!stm) return {};
  std::u16string t = stm->Rebuild().HyphenatedText();
  // Drops the one space in front of a newline: "ab \ncd" becomes "ab\ncd". The search resumes at
  // the same index because the erase moved the newline there.
  for (size_t at = t.find(u" \n"); at != std::u16string::npos; at = t.find(u" \n", at)) t.erase(at, 1);
  // GetText returns the broken text from now on, while textTmpPre keeps what SetText was given.
  stm->text = t;
  stm->Rebuild();
  return t;
}

void StmText::SetCharsInfo() {
  if (!stm) return;
  const std::vector<RichCharRecord>& records = stm->Rebuild().Records();
  const int n = static_cast<int>(records.size());
  // With no characters the earlier records stay in textInfo.
  if (n <= 0) return;
  // A new vector each time, so a TextInfoS handed out earlier keeps its own records. Entry i
  // belongs to layout record i, the same index GetPhraseBounds takes.
  auto info = std::make_shared<std::vector<CharacterInfo>>(records.size());
  for (size_t i = 0; i < records.size(); ++i)
    (*info)[i].character = records[i].advance == 0 ? u'|' : records[i].character;
  textInfo.characterInfo = std::move(info);
  textInfo.characterCount = n;
}

Vector2 StmText::GetPreferredValues(std::u16string_view textStr) {
  if (!stm) return {0, 0};
  const std::u16string previous = stm->text;
  stm->text = std::u16string(textStr);
  const RichTextGenerator& gen = stm->Rebuild();
  // Copied out before the text is restored: gen refers to the renderer's only generator, which the
  // second Rebuild overwrites.
  const Vector2 size{gen.PreferredWidth(), gen.PreferredHeight()};
  stm->text = previous;
  stm->Rebuild();
  return size;
}

Vector3 StmText::GetCharPosition(int charIndex) { return GetPhraseBounds(charIndex, charIndex).Center(); }

Aabb StmText::GetPhraseBounds(int first, int last) {
  if (!stm) return {};
  const RichTextGenerator& gen = stm->Rebuild();
  const std::vector<RichCharRecord>& records = gen.Records();
  const int n = static_cast<int>(records.size());
  // Also catches an empty layout, where n is 0 and no index is valid.
  if (first < 0 || first >= n) {
    Log::Warning("GetPhraseBounds: firstCharacterIndex = " + std::to_string(first) + " out of range !");
    return {};
  }
  if (last < 0 || last >= n) {
    Log::Warning("GetPhraseBounds: lastCharacterIndex  = " + std::to_string(last) + " out of range !");
    return {};
  }
  const RichCharRecord& a = records[static_cast<size_t>(first)];
  const RichCharRecord& b = records[static_cast<size_t>(last)];
  auto describe = [](const char* label, const char* zero, const RichCharRecord& r) {
    if (r.advance != 0) {
      Log::Info(std::string(label) + Unicode::Utf16ToUtf8(std::u16string_view(&r.character, 1)));
    } else {
      Log::Info(zero);
    }
  };
  describe("firstCharacter = ", "chInfo1.ch.advance = 0 !!!  ", a);
  describe("lastCharacter = ", "chInfo2.ch.advance = 0 !!!  ", b);
  // The box runs from the first character's left edge to the last one's right edge and is one font
  // size high, at the first character's height. With edges at 10 and 40 and the object at x 5, the
  // width is 30 and the centre x is 5 + 10 + 15 = 30.
  const Vector3 size{std::fabs(b.bottomRight.x - a.bottomLeft.x), stm->size, 0};
  const Vector3 local = transform()->LocalPosition();
  const Vector3 centre{local.x + a.bottomLeft.x + size.x / 2,
                       local.y + a.position.y + gen.AnchorOffset().y + size.y / 2, 0};
  return Aabb::FromCenterSize(centre, size);
}

std::u16string StmText::GetStringWithFontSizeMax(std::u16string_view textStr0, std::u16string_view textStr1) {
  if (textStr0.empty()) return std::u16string(textStr1);
  if (textStr1.empty()) return std::u16string(textStr0);
  return {};
}

}  // namespace vel
