/*
 * Turns requests for a text, a size or a container into renderer state. textTmpPre keeps the text
 * as the caller gave it, while the renderer may hold a processed form of it. With auto-sizing on,
 * a new text, container or size range leads to ForceAutoSize, which runs SearchFontSize and writes
 * back scale, rectangle and text. A fixed size goes through FontSize(size) instead. Both paths end
 * in ApplyScale, which reads _fontScale and _textContainerSize, so these must be up to date before
 * it runs.
 */
#include "text/ui_text.h"

#include <algorithm>
#include <cmath>

#include "core/m_ctrl.h"
#include "l10n/text_utils.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "text/text_view_common.h"
#include "text/ui_text_passes.h"
#include "text/ui_text_renderer.h"
#include "text/utext_create.h"

namespace vel {

void UiText::OnCreate() {
  textUI = GetComponent<UiTextRenderer>();
  // Set before the early return, so SetText can look for soft hyphens even without a renderer.
  charSoftHyphen = TextUtils::charSoftHyphen;
  if (textUI == nullptr) {
    Log::Warning(ObjectPathOf(gameObject()) + ": UiText needs a UiTextRenderer on the same object");
    return;
  }
  // Replaces whatever spacing the renderer had; a default of 1 gives 0.85. It is read once, so a
  // later change of the default does not reach this view.
  textUI->lineSpacing = MCtrl::defaultFontLineSpacing * 0.85f;
}

void UiText::OnDestroy() {
  // The tween from DoColor holds a raw pointer to the renderer, so it has to stop before the
  // object goes.
  if (textUI) Tweens::Kill(textUI, false);
}

float UiText::DesignFontSize() const {
  return textUI ? textUI->fontSize : static_cast<float>(_defUiFontSize);
}

// ---------------------------------------------------------------- renderer settings

AnchorPoint UiText::GetAlignment() const {
  // The cast carries the bare number across, so both enums must give each anchor the same value.
  // The wrap, overflow and style accessors below rely on the same match.
  return textUI ? static_cast<AnchorPoint>(textUI->alignment) : AnchorPoint::UpperLeft;
}
void UiText::SetAlignment(AnchorPoint value) {
  if (textUI) textUI->alignment = static_cast<TextAnchor>(value);
}
bool UiText::GetAlignByGeometry() const { return textUI && textUI->alignByGeometry; }
void UiText::SetAlignByGeometry(bool value) {
  if (textUI) textUI->alignByGeometry = value;
}
HorizontalWrap UiText::GetHorizontalOverflow() const {
  return textUI ? static_cast<HorizontalWrap>(textUI->horizontalOverflow) : HorizontalWrap::Wrap;
}
void UiText::SetHorizontalOverflow(HorizontalWrap value) {
  if (textUI) textUI->horizontalOverflow = static_cast<HorizontalOverflow>(value);
}
VerticalWrap UiText::GetVerticalOverflow() const {
  return textUI ? static_cast<VerticalWrap>(textUI->verticalOverflow) : VerticalWrap::Truncate;
}
void UiText::SetVerticalOverflow(VerticalWrap value) {
  if (textUI) textUI->verticalOverflow = static_cast<VerticalOverflow>(value);
}
TextStyle UiText::GetFontStyle() const {
  return textUI ? static_cast<TextStyle>(textUI->fontStyle) : TextStyle::Normal;
}
void UiText::SetFontStyle(TextStyle value) {
  if (textUI) textUI->fontStyle = static_cast<FontStyle>(value);
}
float UiText::GetLineSpacing() const { return textUI ? textUI->lineSpacing : 1.0f; }
void UiText::SetLineSpacing(float value) {
  if (textUI) textUI->lineSpacing = value;
}
bool UiText::GetRichText() const { return textUI && textUI->richText; }
void UiText::SetRichText(bool value) {
  if (textUI) textUI->richText = value;
}
std::u16string UiText::GetText() const { return textUI ? textUI->text : std::u16string(); }
Color UiText::GetColor() const { return textUI ? textUI->color : Color{}; }
void UiText::SetColor(Color value) {
  if (textUI) textUI->color = value;
}
Vector2 UiText::GetPivot() const { return textUI ? textUI->pivot : Vector2{0.5f, 0.5f}; }
void UiText::SetPivot(Vector2 value) {
  if (textUI) textUI->pivot = value;
}
bool UiText::GetVisible() const { return textUI && textUI->Enabled(); }
void UiText::SetVisible(bool value) {
  if (textUI) textUI->SetEnabled(value);
}

float UiText::GetFontSize() const {
  // Halves round to even, as the engine's rounding does (2.5 reads 2).
  return std::nearbyint(_fontSize);
}

float UiText::GetPreferredWidth() {
  if (!textUI) return 0;
  // The generator answers in renderer units; the scale turns that into parent units. A text 200
  // wide at design size reads 100 when the scale is 0.5.
  return textUI->MeasuringGenerator().GetPreferredWidth(textUI->text, textUI->Settings()) * _fontScale;
}

float UiText::GetPreferredHeight() {
  if (!textUI) return 0;
  return textUI->MeasuringGenerator().GetPreferredHeight(textUI->text, textUI->Settings()) * _fontScale;
}

// ---------------------------------------------------------------- canvas and effects

bool UiText::GetEnableCanvas() const { return canvas != nullptr && canvas->IsAlive(); }

// The view starts without a canvas. Switched on, it takes the object's canvas or adds one; switched
// off, it destroys only a canvas it added itself: one authored on the object stays.
void UiText::SetEnableCanvas(bool value) {
  if (value) {
    // Returning early protects ownsCanvas_: a second lookup would find the canvas this view added
    // and take it for an authored one, which would then never be removed.
    if (GetEnableCanvas()) return;
    canvas = GetComponent<TextCanvas>();
    ownsCanvas_ = canvas == nullptr;
    if (ownsCanvas_) canvas = gameObject()->AddComponent<TextCanvas>();
  } else if (canvas != nullptr) {
    if (ownsCanvas_ && canvas->IsAlive()) gameObject()->RemoveComponent(canvas);
    canvas = nullptr;
    ownsCanvas_ = false;
  }
}

bool UiText::GetCanvasOverrideSorting() const {
  // Looks the component up instead of using the canvas field, so an authored canvas counts even if
  // SetEnableCanvas was never called.
  const TextCanvas* c = GetComponent<TextCanvas>();
  return c != nullptr && c->overrideSorting;
}

void UiText::SetCanvasOverrideSorting(bool value) {
  if (TextCanvas* c = GetComponent<TextCanvas>()) {
    c->overrideSorting = value;
  } else {
    Log::Warning(ObjectPathOf(gameObject()) + ": canvasOverrideSorting set on a text without a canvas");
  }
}

// Enables and recolours an effect that is already on the object; it never adds one. SetOutline
// follows the same rule.
void UiText::SetShadow(Color color) {
  TextShadow* shadow = GetComponent<TextShadow>();
  if (shadow == nullptr) {
    Log::Warning(ObjectPathOf(gameObject()) + ": SetShadow on a text without a shadow effect");
    return;
  }
  shadow->SetEnabled(true);
  shadow->effectColor = color;
}

void UiText::SetOutline(Color color) {
  TextOutline* outline = GetComponent<TextOutline>();
  if (outline == nullptr) {
    Log::Warning(ObjectPathOf(gameObject()) + ": SetOutline on a text without an outline effect");
    return;
  }
  outline->SetEnabled(true);
  outline->effectColor = color;
}

void UiText::DoColor(Color hideColor, float duration, std::function<void()> callback) {
  if (!textUI) return;
  // The lambdas capture the renderer instead of the view. It is also the tween's target, the key
  // by which OnDestroy kills it.
  UiTextRenderer* r = textUI;
  DoColorTw = Tweens::ColorTo(
      r, [r] { return r->color; }, [r](Color c) { r->color = c; }, hideColor, duration);
  DoColorTw.OnComplete([callback = std::move(callback)] {
    // An empty callback is allowed; calling an empty std::function would throw.
    if (callback) callback();
  });
}

void UiText::DoColorKill() { DoColorTw.Kill(false); }

void UiText::ForceMeshUpdate() {
  if (textUI) textUI->Rebuild();
}

BoxCollider* UiText::AddBoxCollider() {
  BoxCollider* box = GetComponent<BoxCollider>();
  if (box == nullptr) box = gameObject()->AddComponent<BoxCollider>();
  // The size is copied at this moment. ApplyScale does not touch the collider, so call this again
  // after the container or font size changes.
  const Vector2 rect = textUI ? textUI->rectSize : Vector2{0, 0};
  box->size = {rect.x, rect.y, 0};
  box->Refresh();
  return box;
}

// ---------------------------------------------------------------- sizing

void UiText::ApplyScale(Vector3 scale) {
  transform()->SetLocalScale(scale);
  // Dividing by the scale undoes the object's scaling: a 300 x 90 container at scale 0.6 needs a
  // 500 x 150 rectangle. _fontScale must already be the new, nonzero value; signs in the scale
  // argument do not reach the rectangle.
  if (textUI) textUI->rectSize = _textContainerSize / _fontScale;
}

void UiText::FontSize(float fontSizeMax, float fontSizeMin) {
  if (textUI) textUI->horizontalOverflow = HorizontalOverflow::Wrap;
  _fitMaxSize = fontSizeMax;
  _fitMinSize = fontSizeMin;
  _enableAutoSizing = true;
  // Without a text or a container there is nothing to fit, so only the range is stored and a later
  // SetText or SetTextContainerSize starts the search.
  if (textTmpPre && !textTmpPre->empty() && _textContainerSize != Vector2{0, 0}) ForceAutoSize();
}

void UiText::FontSize(float size) {
  _enableAutoSizing = false;
  _fontSize = size;
  // Size 30 gives scale 0.6 against the design size of 50.
  _fontScale = size / static_cast<float>(_defUiFontSize);
  ApplyScale(Vector3{1, 1, 1} * _fontScale);
}

void UiText::SetText(std::u16string_view value) {
  // The same text is still processed again if auto-sizing was switched since the last call,
  // because the result depends on the mode.
  if (textTmpPre && *textTmpPre == value && _enableAutoSizing == _enableAutoSizingPrev) return;
  _enableAutoSizingPrev = _enableAutoSizing;
  if (_enableAutoSizing && textUI) textUI->horizontalOverflow = HorizontalOverflow::Wrap;
  isProcessSoftHyphen = value.find(charSoftHyphen) != std::u16string_view::npos;
  textTmpPre = std::u16string(value);
  if (_enableAutoSizing) {
    ForceAutoSize();
    return;
  }
  if (!textUI) return;
  // Soft hyphens can be resolved only against a known width, so without a container the text is
  // shown as given. The division brings the container into renderer units.
  if (isProcessSoftHyphen && _textContainerSize != Vector2{0, 0}) {
    textUI->text = ProcessSoftHyphen(*textTmpPre, _textContainerSize / _fontScale);
  } else {
    textUI->text = *textTmpPre;
  }
}

void UiText::SetTextContainerSize(Vector2 value) {
  _textContainerSize = value;
  // Compares with the last size acted on, not the last one passed in, so a run of tiny steps still
  // adds up to a change.
  if (NearlyEqual(value, _textContainerSizePrev)) return;
  if (textTmpPre && !textTmpPre->empty() && _enableAutoSizing) {
    _textContainerSizePrev = value;
    ForceAutoSize();
    return;
  }
  const float rounded = GetFontSize();
  if (rounded == static_cast<float>(_defUiFontSize) && rounded == _fontSizePrev) return;
  _textContainerSizePrev = value;
  _fontSizePrev = rounded;
  // The rounded size becomes the exact one: 30.4 continues as 30, with scale 0.6.
  FontSize(rounded);
  if (textUI) textUI->text = textTmpPre.value_or(std::u16string());
}

void UiText::ForceAutoSize() {
  if (!_enableAutoSizing || _textContainerSize == Vector2{0, 0} || !textUI) return;
  AutoSizeRequest request;
  // A view into textTmpPre, which must stay unchanged until the search returns.
  request.text = textTmpPre ? std::u16string_view(*textTmpPre) : std::u16string_view();
  request.container = _textContainerSize;
  request.fitMaxSize = _fitMaxSize;
  request.fitMinSize = _fitMinSize;
  request.softHyphens = isProcessSoftHyphen;
  request.designSize = static_cast<float>(_defUiFontSize);
  AutoSizeResult found = SearchFontSize(request, textUI->Measure());
  // The scale is taken even when nothing fitted, so the text appears at the smallest size tried,
  // while _fontSize changes only on a fit. With a range of 50 to 15 and no fit the scale ends at
  // 0.3.
  if (found.triedAny) _fontScale = found.lastScale;
  if (found.fitted) _fontSize = found.size;

  const Vector3 current = transform()->LocalScale();
  // Keeps a mirrored object mirrored: an x scale of -1 becomes -0.6 at size 30. Zero counts as
  // positive.
  auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
  ApplyScale({sign(current.x) * _fontScale, sign(current.y) * _fontScale, sign(current.z) * _fontScale});
  textUI->text = std::move(found.text);
}

std::u16string UiText::ProcessSoftHyphen(std::u16string_view textStr, Vector2 extents) {
  if (!textUI) return std::u16string(textStr);
  // The qualifier is required, since this member hides the free function of the same name.
  return vel::ProcessSoftHyphen(textStr, textUI->Measure(), extents);
}

}  // namespace vel
