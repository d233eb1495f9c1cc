#pragma once
// The one interface every shown text is reached through. Sizes, positions and boxes are in the units
// of the text object's parent. Property reads are Get..., writes Set...
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "text/text_enums.h"
#include "text/text_info.h"

namespace vel {

class BoxCollider;
class GameObject;
class Transform;

class IBrellinText {
 public:
  virtual ~IBrellinText() = default;

  virtual AnchorPoint GetAlignment() const = 0;
  virtual void SetAlignment(AnchorPoint value) = 0;
  virtual bool GetAlignByGeometry() const = 0;
  virtual void SetAlignByGeometry(bool value) = 0;
  virtual float GetFontSize() const = 0;
  virtual HorizontalWrap GetHorizontalOverflow() const = 0;
  virtual void SetHorizontalOverflow(HorizontalWrap value) = 0;
  virtual VerticalWrap GetVerticalOverflow() const = 0;
  virtual void SetVerticalOverflow(VerticalWrap value) = 0;
  virtual TextStyle GetFontStyle() const = 0;
  virtual void SetFontStyle(TextStyle value) = 0;
  // The flag only; setting it runs nothing (FontSize(max, min) does).
  virtual bool GetEnableAutoSizing() const = 0;
  virtual void SetEnableAutoSizing(bool value) = 0;
  virtual float GetPreferredWidth() = 0;
  virtual float GetPreferredHeight() = 0;
  virtual float GetLineSpacing() const = 0;
  virtual void SetLineSpacing(float value) = 0;
  virtual bool GetRichText() const = 0;
  virtual void SetRichText(bool value) = 0;
  // The text as shown (after soft-hyphen and hair-space processing).
  virtual std::u16string GetText() const = 0;
  virtual void SetText(std::u16string_view value) = 0;
  virtual bool GetEnableCanvas() const = 0;
  virtual void SetEnableCanvas(bool value) = 0;
  // The box the text must fit; setting it re-fits the text.
  virtual Vector2 GetTextContainerSize() const = 0;
  virtual void SetTextContainerSize(Vector2 value) = 0;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color value) = 0;
  virtual Transform* GetRectTransform() const = 0;
  virtual Vector2 GetPivot() const = 0;
  virtual void SetPivot(Vector2 value) = 0;
  virtual GameObject* GetGameObj() const = 0;
  virtual Transform* GetTransf() const = 0;
  virtual float GetRenderedHeight() = 0;
  virtual float GetRenderedWidth() = 0;
  virtual float GetCharacterSpacing() const = 0;
  virtual void SetCharacterSpacing(float value) = 0;
  // A copy of the records SetCharsInfo filled.
  virtual TextInfoS GetTextInfo() const = 0;
  virtual void ForceMeshUpdate() = 0;
  virtual float GetFontSizeUsedForBestFit() const = 0;
  virtual bool GetVisible() const = 0;
  virtual void SetVisible(bool value) = 0;
  virtual void SetOutline(Color color) = 0;
  virtual void SetShadow(Color color) = 0;
  // Fades the colour to hideColor, then runs callback (which may be empty).
  virtual void DoColor(Color hideColor, float duration, std::function<void()> callback) = 0;
  virtual void DoColorKill() = 0;
  virtual bool GetCanvasOverrideSorting() const = 0;
  virtual void SetCanvasOverrideSorting(bool value) = 0;
  virtual Vector3 GetCharPosition(int charIndex) = 0;
  // The text without markup tags.
  virtual std::u16string GetParsedText() = 0;
  // The text with every automatic line break made a newline.
  virtual std::u16string SetHyphenedText() = 0;
  virtual std::u16string GetHyphenedText() = 0;
  // Box around a run of characters; the zero box for indices out of range.
  virtual Aabb GetPhraseBounds(int firstCharacterIndex, int lastCharacterIndex) = 0;
  virtual Aabb GetWordBounds(int wordIdx) = 0;
  // Width and height another text would need with the current settings; the shown text stays.
  virtual Vector2 GetPreferredValues(std::u16string_view textStr) = 0;
  virtual void SetCharsInfo() = 0;
  virtual void ForceAutoSize() = 0;
  // Auto-sizing: the largest size in the range at which the text fits.
  virtual void FontSize(float fontSizeMax, float fontSizeMin) = 0;
  // A fixed size.
  virtual void FontSize(float size) = 0;
  // Both views set themselves up the same way through the operations above. The fixed-size form
  // leaves the text alone; the auto-size form sets it last.
  virtual void Init(Vector2 textContainerSize, float fontSize, Color color, std::u16string_view text,
                    AnchorPoint alignment, Vector2 pivot);
  virtual void Init(Vector2 textContainerSize, float fontSizeMin, float fontSizeMax, Color color,
                    std::u16string_view text, AnchorPoint alignment, Vector2 pivot);
  virtual void CreateTextLinkIfExist(std::string_view colorHexStr, std::function<void(int)> onLinkClick) = 0;
  // The text object's box collider (existing or new), sized to the container.
  virtual BoxCollider* AddBoxCollider() = 0;
};

}  // namespace vel
