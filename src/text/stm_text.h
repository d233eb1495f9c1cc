/*
 * Declares a view whose state is split in two: what is drawn lives in the renderer's fields, while
 * the container, the size range, the fitted size and the text as given live here. Getters answered
 * inline read the view's own members, and the others ask the renderer. Interface operations this
 * view has no counterpart for have empty bodies or return fixed values, so callers can use them
 * without asking which view they hold.
 */
#pragma once
// The text view over the rich-text mesh renderer. The renderer takes the font size, wrap width and
// height limit in the parent's units, so the view never scales its object; it hyphenates by itself.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "text/ibrellin_text.h"

namespace vel {

class RichTextRenderer;

// Expects a RichTextRenderer on the same object when OnCreate runs. Without one, the methods that
// need it do nothing or return defaults.
class StmText : public Component, public IBrellinText {
 public:
  static constexpr int _defUiFontSize = 50;
  static constexpr int _defMinSize = 15;

  // Filled only by SetCharsInfo; after a text change it describes the earlier text until that is
  // called again.
  TextInfoS textInfo;

  // Registers nothing, so the view's members have no entries in the field table; they are set
  // through the methods.
  static void Fields(FieldTable<StmText>& /*t*/) {}

  void OnCreate() override;
  void OnDestroy() override;

  float fontSizeMax() const { return _fitMaxSize; }
  // Moves the limit without fitting. A following FontSize(max, min) with the same numbers sees no
  // change and does not fit either; call ForceAutoSize or SetText.
  void fontSizeMax(float v) { _fitMaxSize = v; }
  float fontSizeMin() const { return _fitMinSize; }
  void fontSizeMin(float v) { _fitMinSize = v; }

  AnchorPoint GetAlignment() const override;
  void SetAlignment(AnchorPoint value) override;
  bool GetAlignByGeometry() const override { return false; }
  void SetAlignByGeometry(bool /*value*/) override {}
  // The last fixed size or the last size ForceAutoSize accepted, whichever came later.
  float GetFontSize() const override { return _fontSize; }
  HorizontalWrap GetHorizontalOverflow() const override;
  void SetHorizontalOverflow(HorizontalWrap value) override;
  VerticalWrap GetVerticalOverflow() const override;
  void SetVerticalOverflow(VerticalWrap value) override;
  TextStyle GetFontStyle() const override;
  void SetFontStyle(TextStyle value) override;
  bool GetEnableAutoSizing() const override { return _enableAutoSizing; }
  // Switching this on leaves the present size alone until the next SetText, new container size or
  // ForceAutoSize.
  void SetEnableAutoSizing(bool value) override { _enableAutoSizing = value; }
  float GetPreferredWidth() override;
  float GetPreferredHeight() override;
  float GetLineSpacing() const override;
  void SetLineSpacing(float value) override;
  bool GetRichText() const override;
  void SetRichText(bool value) override;
  std::u16string GetText() const override;
  void SetText(std::u16string_view value) override;
  bool GetEnableCanvas() const override { return false; }
  void SetEnableCanvas(bool /*value*/) override {}
  Vector2 GetTextContainerSize() const override { return _textContainerSize; }
  void SetTextContainerSize(Vector2 value) override;
  Color GetColor() const override;
  void SetColor(Color value) override;
  Transform* GetRectTransform() const override { return transform(); }
  Vector2 GetPivot() const override;
  void SetPivot(Vector2 value) override;
  GameObject* GetGameObj() const override { return gameObject(); }
  Transform* GetTransf() const override { return transform(); }
  // Rendered and preferred sizes are the same numbers here, taken from the renderer's last layout.
  float GetRenderedHeight() override { return GetPreferredHeight(); }
  float GetRenderedWidth() override { return GetPreferredWidth(); }
  float GetCharacterSpacing() const override;
  void SetCharacterSpacing(float value) override;
  TextInfoS GetTextInfo() const override { return textInfo; }
  void ForceMeshUpdate() override;
  float GetFontSizeUsedForBestFit() const override { return _fontSize; }
  bool GetVisible() const override;
  void SetVisible(bool value) override;
  void SetOutline(Color /*color*/) override {}
  void SetShadow(Color color) override;
  void DoColor(Color hideColor, float duration, std::function<void()> callback) override;
  void DoColorKill() override {}
  bool GetCanvasOverrideSorting() const override { return false; }
  void SetCanvasOverrideSorting(bool /*value*/) override {}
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

  // Inside this class the name means this method and hides the base class, which is why the source
  // file writes vel::Renderer for the type.
  RichTextRenderer* Renderer() const { return stm; }
  // The shared measuring renderer (object "StmTestGo"), if it exists now.
  static RichTextRenderer* MeasuringRenderer() { return stmTest.Get(); }

 private:
  // Measures any text with this view's settings on the shared renderer; the public form without
  // arguments reads this view's own layout.
  float GetPreferredWidth(std::u16string_view text, Vector2 textContSize);
  std::u16string GetStringWithFontSizeMax(std::u16string_view textStr0, std::u16string_view textStr1);

  // Not owned: the object holds the component. Null until OnCreate has found it.
  RichTextRenderer* stm = nullptr;
  char16_t charSoftHyphen = 0;
  bool _enableAutoSizing = false;
  float _fontSize = 50;
  // The font size when SetTextContainerSize last re-applied it, not the size before the latest
  // change.
  float _fontSizePrev = 50;
  float _fitMaxSize = 50;
  float _fitMinSize = 15;
  float _fitBestSize = 15;
  Vector2 _textContainerSize{0, 0};
  Vector2 _textContainerSizePrev{0, 0};
  // No value until the first SetText. Together with an empty string, that stops auto-sizing from
  // running.
  std::optional<std::u16string> textTmpPre;
  // One for all views, so its settings and layout are valid only until another view measures.
  static inline Ref<RichTextRenderer> stmTest;
};

}  // namespace vel
