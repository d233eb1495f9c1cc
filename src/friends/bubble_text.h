#pragma once
// The one speech bubble friends talk through: a nine-sliced bubble sized to its text, the text view
// centred in it, optionally a small picture of a key after the last word and a yes-button above it.
// It sits over the player's head, follows a character across, and stays inside the camera's view.
// A new ShowBubble replaces whatever was shown.
//
// Scene content: a sliced sprite on the bubble's own object (anchored at its bottom centre) and a
// child "YesNoBtns" holding the button "btnPic" with a box collider.
#include <functional>
#include <string>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class CharacterSettings;
class IBrellinText;
class SlicedSprite;

class BubbleText : public MCtrl {
 public:
  static constexpr char16_t spaceNoBreake = u'\u00A0';  // reserves room for the picture
  static constexpr int kPictureSpaces = 5;
  static constexpr float kMargin = 1.1f;  // the bubble is this much larger than its text
  static constexpr float kPictureScale = 0.75f;
  static constexpr const char* kTextColor = "#85E1FF";

  static void Fields(FieldTable<BubbleText>&) {}

  void OnCreate() override;

  // Shows `text` (a localization key) for `charSet`, with `charSet->key` as a picture after it when
  // set. `isPlayerPosX` makes the bubble follow the player instead of `charSet`. `OnClickBtn`, when
  // given, shows the yes-button and runs on its click. `hideAfterSec` > -1 hides the bubble after that
  // many seconds of game time; -1 keeps it until HideBubble.
  void ShowBubble(CharacterSettings* charSet, bool isPlayerPosX, const std::string& text,
                  std::function<void()> OnClickBtn, float hideAfterSec);
  // Hides everything (the yes-button also leaves the touch list); a pending automatic hide and the
  // hidden picture stay as they are.
  void HideBubble();
  // Places the bubble again: over the player's head, across at the followed character, inside the view,
  // and clear of the friend who speaks.
  void UpdatePosition();

  bool IsShown() const { return isShown; }
  Vector2 Size() const { return _size; }

  // Read-outs (tests and the headless dump).
  IBrellinText* TextView() const;
  std::u16string ShownText() const;
  Transform* KeyPicture() const { return keyObj.Get(); }
  bool ButtonShown() const;
  bool HidePending() const { return hideAfterCo != 0; }
  // The speaking friend's picture in world units; empty without one.
  Rect SpeakerBounds() const;

 private:
  // The yes-button's collider as its template has it, before its touch area is grown to a finger's size.
  Vector3 yesBoxDesigned_{0.0f};
  void ShowText(const std::u16string& sText1, Transform* picture, std::function<void()> OnClickBtn);
  Vector2 SetText(const std::u16string& sText, Transform* picture, IBrellinText* view, float textWidthUnits);
  Vector2 SetDemensSlicedSprite(Vector2 unitsTextSize);
  void ShowKeyPic();
  void ShowButtons(float sprHeight, std::function<void()> OnClickBtn);
  Sequence hideAfterIe(float hideAfterSec);
  void SetRenderersEnabled(bool enabled);
  static bool IsPortrait();
  static Vector3 CameraPosition();

  Ref<SlicedSprite> slisedSprBubble;
  Ref<Transform> yesNoBntsTrf;
  Ref<IBrellinText> textMesh;
  bool isShown = false;
  Ref<Transform> keyObj;
  Ref<Transform> pictureTrf;
  Vector2 _size{0.0f};
  float bubbleBottomPosY = 0;
  Ref<Transform> followTrf;
  Ref<Transform> speakerTrf;  // the friend who speaks; the bubble keeps clear of its picture
  SequenceHandle hideAfterCo = 0;
};

}  // namespace vel
