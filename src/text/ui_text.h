#pragma once
// The text view over a UI text renderer. The renderer works at the design size 50 in its own units;
// the view scales its object so that glyphs of size 50 appear at the asked size and widens the
// renderer's rectangle by the inverse factor, so the rectangle still covers the container. With
// auto-sizing on it searches down from the largest size for the first one at which the text fits.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/tween/tween.h"
#include "text/ibrellin_text.h"
#include "text/text_info.h"

namespace vel {

class UiTextRenderer;
class TextCanvas;

class UiText : public Component, public IBrellinText {
 public:
  using CharacterInfo = vel::CharacterInfo;
  using WordInfo = vel::WordInfo;
  using TextInfoS = vel::TextInfoS;

  static constexpr int _defUiFontSize = 50;
  static constexpr int _defMinSize = 15;

  TextInfoS textInfo;

  static void Fields(FieldTable<UiText>& /*t*/) {}

  void OnCreate() override;
  void OnDestroy() override;

  float fontSizeMax() const { return _fitMaxSize; }
  void fontSizeMax(float v) { _fitMaxSize = v; }
  float fontSizeMin() const { return _fitMinSize; }
  void fontSizeMin(float v) { _fitMinSize = v; }

  // IBrellinText
  AnchorPoint GetAlignment() const override;
  void SetAlignment(AnchorPoint value) override;
  bool GetAlignByGeometry() const override;
  void SetAlignByGeometry(bool value) override;
  float GetFontSize() const override;
  HorizontalWrap GetHorizontalOverflow() const override;
  void SetHorizontalOverflow(HorizontalWrap value) override;
  VerticalWrap GetVerticalOverflow() const override;
  void SetVerticalOverflow(VerticalWrap value) override;
  TextStyle GetFontStyle() const override;
  void SetFontStyle(TextStyle value) override;
  bool GetEnableAutoSizing() const override { return _enableAutoSizing; }
  void SetEnableAutoSizing(bool value) override { _enableAutoSizing = value; }
  float GetPreferredWidth() override;
  float GetPreferredHeight() override;
  float GetLineSpacing() const override;
  void SetLineSpacing(float value) override;
  bool GetRichText() const override;
  void SetRichText(bool value) override;
  std::u16string GetText() const override;
  void SetText(std::u16string_view value) override;
  bool GetEnableCanvas() const override;
  void SetEnableCanvas(bool value) override;
  Vector2 GetTextContainerSize() const override { return _textContainerSize; }
  void SetTextContainerSize(Vector2 value) override;
  Color GetColor() const override;
  void SetColor(Color value) override;
  Transform* GetRectTransform() const override { return transform(); }
  Vector2 GetPivot() const override;
  void SetPivot(Vector2 value) override;
  GameObject* GetGameObj() const override { return gameObject(); }
  Transform* GetTransf() const override { return transform(); }
  float GetRenderedHeight() override { return GetPreferredHeight(); }
  float GetRenderedWidth() override { return GetPreferredWidth(); }
  float GetCharacterSpacing() const override { return 1; }
  void SetCharacterSpacing(float /*value*/) override {}
  TextInfoS GetTextInfo() const override { return textInfo; }
  void ForceMeshUpdate() override;
  float GetFontSizeUsedForBestFit() const override { return GetFontSize(); }
  bool GetVisible() const override;
  void SetVisible(bool value) override;
  void SetOutline(Color color) override;
  void SetShadow(Color color) override;
  void DoColor(Color hideColor, float duration, std::function<void()> callback) override;
  void DoColorKill() override;
  bool GetCanvasOverrideSorting() const override;
  void SetCanvasOverrideSorting(bool value) override;
  Vector3 GetCharPosition(int charIndex) override;
  std::u16string GetParsedText() override;
  std::u16string SetHyphenedText() override;
  std::u16string GetHyphenedText() override;
  Aabb GetPhraseBounds(int firstCharacterIndex, int lastCharacterIndex) override;
  Aabb GetWordBounds(int /*wordIdx*/) override { return {}; }
  Vector2 GetPreferredValues(std::u16string_view textStr) override;
  void SetCharsInfo() override;
  void ForceAutoSize() override;
  void FontSize(float fontSizeMax, float fontSizeMin) override;
  void FontSize(float size) override;
  void CreateTextLinkIfExist(std::string_view /*colorHexStr*/,
                             std::function<void(int)> /*onLinkClick*/) override {}
  BoxCollider* AddBoxCollider() override;

  // Phrase bounds with the canvas to report on (the two-index form passes this object's canvas).
  Aabb GetPhraseBounds(TextCanvas* canvas, int firstCharacterIndex, int lastCharacterIndex);

  // Read-back for tests and the layout tool.
  float FontScale() const { return _fontScale; }
  float ExactFontSize() const { return _fontSize; }
  UiTextRenderer* Renderer() const { return textUI; }

 private:
  std::u16string ProcessSoftHyphen(std::u16string_view textStr, Vector2 extents);
  std::u16string GetStringWithFontSizeMax(std::u16string_view textStr0, std::u16string_view textStr1);
  Aabb GetPhraseBoundsFromVertex(int firstCharacterIndex, int lastCharacterIndex);
  void ApplyScale(Vector3 scale);
  float DesignFontSize() const;

  UiTextRenderer* textUI = nullptr;
  char16_t charSoftHyphen = 0;
  TextCanvas* canvas = nullptr;
  bool ownsCanvas_ = false;  // the canvas was added by this view, not authored on the object
  float _fontScale = 1;
  Tween DoColorTw;
  bool _enableAutoSizing = false;
  float _fontSize = 50;
  float _fontSizePrev = 50;
  float _fitMaxSize = 50;
  float _fitMinSize = 15;
  Vector2 _textContainerSize{0, 0};
  Vector2 _textContainerSizePrev{0, 0};
  bool isProcessSoftHyphen = false;
  std::optional<std::u16string> textTmpPre;  // nothing until the first text
  bool _enableAutoSizingPrev = false;
};

}  // namespace vel
