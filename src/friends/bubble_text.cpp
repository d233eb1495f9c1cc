/*
 * Lays out, places and hides the shared speech bubble. ShowBubble drives it: ShowText measures the
 * wrapped text, sizes the sliced sprite from it, then sets the key picture and the yes-button
 * relative to that size; UpdatePosition then turns the size, the player's height and the camera's
 * view into a world position. _size is the link between the two halves, so text has to be laid out
 * before the bubble is placed. OnCreate must have found the text view and the button child; where
 * one is missing, the later steps skip it.
 */
#include "friends/bubble_text.h"

#include <algorithm>
#include <cstdio>

#include "body/character_settings.h"
#include "friends/bubble_clearance.h"
#include "friends/key_picture.h"
#include "l10n/localization.h"
#include "menu/btn_helper.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/utf.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/renderable.h"
#include "platform/video/sprite.h"
#include "text/ibrellin_text.h"
#include "text/utext_create.h"
#include "voice/voice_player.h"

namespace vel {
namespace {

std::string VectorText(Vector3 v) {
  char buf[96];
  std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

// A text key may write a line break as the two characters backslash and "n".
std::u16string WithLineBreaks(const std::string& text) {
  std::u16string s = Utf8ToUtf16(text);
  // The replacement is one character long, so the search resumes right behind the inserted break.
  for (size_t at = s.find(u"\\n"); at != std::u16string::npos; at = s.find(u"\\n", at + 1))
    s.replace(at, 2, u"\n");
  return s;
}

// The yes-button answers only while its bubble shows it: hidden, it is out of the touch list, so a
// tap where it was takes nothing. (Its action stays: the button may be running it right now.)
void SetButtonAnswers(BtnHelper* button, bool answers) {
  // Removing the button first also when it is to answer keeps it from being listed twice when two
  // bubbles with a button follow each other.
  auto& list = BtnHelper::btnsList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [button](const Ref<BtnHelper>& b) { return b.Get() == button; }),
             list.end());
  if (answers) button->AddToTouchList();
}

}  // namespace

void BubbleText::OnCreate() {
  MCtrl::bubbleText = this;
  SetRenderersEnabled(false);
  if (IBrellinText* view = UTextCreate::CreateUiTextGO(gameObject(), "TextMesh", true)) {
    textMesh = view;
    view->SetVisible(false);
    // The text box has no height of its own: the bubble is sized to the lines, so none is cut off.
    view->SetVerticalOverflow(VerticalWrap::Overflow);
    view->GetTransf()->SetLocalPosition({0, 0, -0.1f});
    view->SetText(Localization::Translate(u"Вельмира"));
  }
  Transform* buttons = transform()->Find("YesNoBtns");
  yesNoBntsTrf = buttons;
  // yesNoBntsTrf stays null here, and the methods that use the button check for that, so the
  // bubble still works without it.
  if (!buttons) {
    Log::Warning("BubbleText on '" + name() + "': no child \"YesNoBtns\"; the bubble shows no yes-button");
    return;
  }
  if (Transform* pic = buttons->Find("btnPic")) {
    GameObject* go = pic->gameObject();
    BtnHelper* button = go->GetComponent<BtnHelper>();
    if (!button) button = go->AddComponent<BtnHelper>();
    button->AddToTouchList();
    SetButtonAnswers(button, false);  // the bubble starts hidden
  } else {
    Log::Warning("BubbleText on '" + name() +
                 "': \"YesNoBtns\" has no child \"btnPic\"; the yes-button is missing");
  }
  buttons->gameObject()->SetActive(false);
}

IBrellinText* BubbleText::TextView() const { return textMesh.Get(); }

std::u16string BubbleText::ShownText() const {
  const IBrellinText* view = textMesh.Get();
  return view ? view->GetText() : std::u16string();
}

bool BubbleText::ButtonShown() const {
  const Transform* buttons = yesNoBntsTrf.Get();
  return buttons && buttons->gameObject()->ActiveSelf();
}

void BubbleText::SetRenderersEnabled(bool enabled) {
  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(enabled);
}

bool BubbleText::IsPortrait() {
  const Camera* cam = MCtrl::f_camera.Get();
  return cam && cam->Aspect() < 1;
}

// Without a camera this gives the origin, which is no real view centre, so callers check f_camera
// before they act on the result.
Vector3 BubbleText::CameraPosition() {
  const Camera* cam = MCtrl::f_camera.Get();
  return cam ? cam->transform()->Position() : Vector3(0.0f);
}

void BubbleText::ShowBubble(CharacterSettings* charSet, bool isPlayerPosX, const std::string& text,
                            std::function<void()> OnClickBtn, float hideAfterSec) {
  // A timer left from the previous bubble would otherwise hide the new one too early.
  if (hideAfterCo) {
    StopSequence(hideAfterCo);
    hideAfterCo = 0;
  }
  IBrellinText* view = textMesh.Get();
  if (view) view->SetVisible(true);
  // Line breaks are converted before the lookup, so Translate receives the key with real breaks in
  // it.
  const std::u16string shown = Localization::Translate(WithLineBreaks(text));
  ShowText(shown, charSet ? charSet->key.Get() : nullptr, std::move(OnClickBtn));
  CharacterSettings* follow = isPlayerPosX ? MCtrl::playerChSet.Get() : charSet;
  // With nobody to follow, UpdatePosition returns at once and the bubble keeps its last place.
  followTrf = follow ? follow->transform() : nullptr;
  // The speaker is charSet even when the bubble follows the player, because it is the speaker's
  // picture that must stay visible.
  speakerTrf = charSet ? charSet->transform() : nullptr;
  // Needs _size from ShowText and both transforms set just above.
  UpdatePosition();
  SetRenderersEnabled(true);
  isShown = true;
  // A delay of 0 still goes through the sequence; only values of -1 or less start no timer.
  if (hideAfterSec > -1) hideAfterCo = StartSequence(hideAfterIe(hideAfterSec));
  // The voice gets the untranslated key as the caller passed it, not the text on show.
  Voice::BubbleOpened(text, charSet ? charSet->transform() : nullptr, view);
}

Sequence BubbleText::hideAfterIe(float hideAfterSec) {
  co_await WaitSeconds(hideAfterSec);
  HideBubble();
  hideAfterCo = 0;
}

// Lays the text out in a narrow box first and, if the result would reach above the view, once more
// in a wider one. On an upright view 18 wide and 39 high with padding 0.39, the cap is (18 - 0.78)
// / 1.1 = 15.65: the first try uses 39 / 3.5 = 11.14, the second wants 17.73 and gets 15.65.
void BubbleText::ShowText(const std::u16string& sText1, Transform* picture,
                          std::function<void()> OnClickBtn) {
  const bool portrait = IsPortrait();
  const float h = MCtrl::ScreenHeight;
  IBrellinText* view = textMesh.Get();
  // On a tall phone (19.5:9 upright) the wider box would be wider than the view: no box is wider
  // than what fits between the view's edges, a padding in from each.
  const float fits = (MCtrl::ScreenWidth - 2 * MCtrl::padding) / kMargin;
  Vector2 size = SetText(sText1, picture, view, std::min(portrait ? h / 3.5f : h / 1.8f, fits));
  const CharacterSettings* player = MCtrl::playerChSet.Get();
  const float playerY = player ? player->transform()->Position().y : 0;
  bubbleBottomPosY = playerY + MCtrl::playerHeight + MCtrl::padding * 0.5f;
  // Reaching above the view: a wider text box makes a lower bubble.
  if (MCtrl::f_camera && size.y + bubbleBottomPosY - (CameraPosition().y + h * 0.5f) > 0)
    size = SetText(sText1, picture, view, std::min(portrait ? h / 2.2f : h / 1.2f, fits));
  _size = SetDemensSlicedSprite(size);
  // The bubble's origin is its bottom centre, so half the height puts the text in the middle.
  if (view) view->GetTransf()->SetLocalPosition({0, _size.y * 0.5f, -2});
  // Has to follow the last SetText, since it measures where the reserved spaces ended up.
  ShowKeyPic();
  if (Transform* buttons = yesNoBntsTrf.Get()) {
    buttons->gameObject()->SetActive(static_cast<bool>(OnClickBtn));
    if (OnClickBtn)
      ShowButtons(_size.y, std::move(OnClickBtn));
    else if (BtnHelper* button = buttons->gameObject()->GetComponentInChildren<BtnHelper>(true))
      SetButtonAnswers(button, false);
  }
}

// Returns the width of the box, not of the longest line, and the wrapped height plus one line
// spacing; without a view the height is 0.
Vector2 BubbleText::SetText(const std::u16string& sText, Transform* picture, IBrellinText* view,
                            float textWidthUnits) {
  pictureTrf = picture;
  if (!view) return {textWidthUnits, 0};
  view->SetAlignment(AnchorPoint::MiddleCenter);
  view->SetTextContainerSize({textWidthUnits, 0});
  view->FontSize(IsPortrait() ? 1.1f : 1.2f);
  view->SetColor(MCtrl::HexToColor(kTextColor));
  view->SetText(picture ? sText + std::u16string(kPictureSpaces, spaceNoBreake) : sText);
  view->ForceMeshUpdate();
  return {textWidthUnits, view->GetPreferredHeight() + view->GetLineSpacing()};
}

// Converts world units to the sprite's own dimensions and returns the enlarged size in world
// units. With unitsPerTarget 0.0625, a 10 x 4 text gives dimensions 176 x 70.4 and returns 11 x
// 4.4.
Vector2 BubbleText::SetDemensSlicedSprite(Vector2 unitsTextSize) {
  slisedSprBubble = GetComponent<SlicedSprite>();
  const float perTarget = MCtrl::unitsPerTarget;
  const Vector2 dims{unitsTextSize.x * kMargin / perTarget, unitsTextSize.y * kMargin / perTarget};
  if (SlicedSprite* bubble = slisedSprBubble.Get()) {
    bubble->dimensions = dims;
    bubble->Rebuild();
  }
  return dims * perTarget;
}

void BubbleText::ShowKeyPic() {
  // The old picture goes before the early return below, so a text without a key does not keep the
  // last one's picture.
  if (Transform* old = keyObj.Get()) Destroy(old->gameObject());
  keyObj = nullptr;
  Transform* original = pictureTrf.Get();
  IBrellinText* view = textMesh.Get();
  if (!original || !view) return;
  Transform* pic = MakeKeyPicture(original, transform(), kPictureScale);
  keyObj = pic;
  const float w = KeyPictureWidth(pic);
  if (UTextCreate::isSTM)
    view->GetHyphenedText();
  else
    view->GetParsedText();
  view->SetCharsInfo();
  const TextInfoS info = view->GetTextInfo();
  // Ten letters and five spaces make 15 characters; 15 - 4 = 11 is the second space, as the spaces
  // take 10 to 14.
  const int i = static_cast<int>(info.characterInfo->size()) - 4;  // the second reserved space
  const Aabb b = view->GetPhraseBounds(i, i);
  const Vector3 c = b.Center();
  const std::u16string ch = i >= 0 && i < static_cast<int>(info.characterInfo->size())
                                ? std::u16string(1, (*info.characterInfo)[i].character)
                                : std::u16string();
  Log::Info(yGreen("textMesh.text.Length = " + std::to_string(i) + " chPos=" + VectorText(c) +
                   "  ch = " + Utf16ToUtf8(ch)));
  // The picture's origin goes half its own width plus one space width to the right of that space's
  // centre.
  pic->SetLocalPosition({c.x + w * 0.5f + b.Size().x, c.y, c.z - 1});
}

void BubbleText::ShowButtons(float sprHeight, std::function<void()> OnClickBtn) {
  Transform* buttons = yesNoBntsTrf.Get();
  if (!buttons) return;
  BoxCollider* box = nullptr;
  for (Transform* child : buttons->Children())
    if ((box = child->gameObject()->GetComponentInChildren<BoxCollider>(true))) break;
  // Taken once, while still zero: the code below enlarges box->size, so a later reading would take
  // the grown size for the designed one.
  if (box && yesBoxDesigned_ == Vector3{0.0f}) yesBoxDesigned_ = box->size;
  // The collider's height as it shows (its object may be scaled), as designed: its touch area grows below.
  const float h = box ? yesBoxDesigned_.y * box->transform()->LocalScale().y : 0;
  const Vector3 p = buttons->LocalPosition();
  // Half the button's height above the bubble's top, plus a gap of 2%: a bubble 4.4 high and a
  // button 2 high give 4.4 + 1 + 0.04 = 5.44.
  buttons->SetLocalPosition({p.x, sprHeight + h * 0.5f + h * 0.02f, 0});
  // The yes-button's picture stays as drawn; its touch area is at least an eighth of the screen's short
  // side, as every other button's, so a small finger finds it.
  if (box) {
    const Vector3 scale = box->transform()->LocalScale();
    const float side = 0.125f * std::min(MCtrl::ScreenWidth, MCtrl::ScreenHeight);
    // The collider's size is local, so the wanted side is divided by the scale, which must not be
    // zero. On a 32 x 18 view the side is 2.25; at scale 0.5 that is 4.5 local units, and a
    // designed 3 grows to 4.5.
    if (scale.x != 0 && scale.y != 0 && side > 0) {
      box->size.x = std::max(yesBoxDesigned_.x, side / std::abs(scale.x));
      box->size.y = std::max(yesBoxDesigned_.y, side / std::abs(scale.y));
      box->Refresh();
    }
  }
  if (BtnHelper* button = buttons->gameObject()->GetComponentInChildren<BtnHelper>(true)) {
    SetButtonAnswers(button, true);
    button->OnClick = std::move(OnClickBtn);
    button->OnMseOver = nullptr;
  }
}

void BubbleText::UpdatePosition() {
  Transform* follow = followTrf.Get();
  if (!follow) return;
  const Vector3 cam = CameraPosition();
  const bool hasView = static_cast<bool>(MCtrl::f_camera);
  const float w = MCtrl::ScreenWidth, h = MCtrl::ScreenHeight;
  float x = follow->Position().x;
  if (hasView) {
    // How far the bubble sticks out on the left. With the camera at 0, a view 32 wide and a bubble
    // 11 wide at x = -14, d is -16 + 19.5 = 3.5 and x becomes -10.5. The right edge is tested only
    // when the left one fits.
    const float d = (cam.x - w * 0.5f) - (x - _size.x * 0.5f);
    if (d > 0) {
      Log::Info(yMagenta("rightDiff > 0 !!!"));
      x += d;
    } else {
      const float e = (x + _size.x * 0.5f) - (cam.x + w * 0.5f);
      if (e > 0) {
        Log::Info(yMagenta("leftDiff > 0 !!!"));
        x -= e;
      }
    }
  }
  const CharacterSettings* player = MCtrl::playerChSet.Get();
  // The height comes from the player even when the bubble follows a friend across; the followed
  // object's height is used only without a player.
  const float playerY = player ? player->transform()->Position().y : follow->Position().y;
  float y = playerY + MCtrl::playerHeight + MCtrl::padding * 0.5f;
  bubbleBottomPosY = y;
  const float u = y + _size.y - (cam.y + h * 0.5f);
  if (hasView && u > 0) {
    Log::Info(yMagenta("upDiff > 0 !!!"));
    // Lowers the bubble until its top is half a padding below the view's edge. For y = 8, height
    // 4.4, a view top at 9 and padding 0.18: u = 3.4, y = 4.51, top at 8.91.
    y = bubbleBottomPosY - u - MCtrl::padding * 0.5f;
  }
  if (hasView) {
    const Rect view{cam.x - w * 0.5f, cam.y - h * 0.5f, w, h};
    // Comes after the clamping, because whether the friend is hidden depends on where the bubble
    // really ends up.
    const Vector2 clear = ClearOfSpeaker({x, y}, _size, SpeakerBounds(), view, MCtrl::padding * 0.5f);
    x = clear.x;
    y = clear.y;
  }
  transform()->SetPosition({x, y, follow->Position().z - 2});
}

Rect BubbleText::SpeakerBounds() const {
  Transform* speaker = speakerTrf.Get();
  Sprite* picture = speaker ? speaker->gameObject()->GetComponent<Sprite>() : nullptr;
  // The empty rectangle has no width, which makes ClearOfSpeaker return the position unchanged.
  return picture ? picture->WorldBounds() : Rect{};
}

// Leaves _size, followTrf and speakerTrf alone, so UpdatePosition can still move the hidden
// bubble.
void BubbleText::HideBubble() {
  if (IBrellinText* view = textMesh.Get()) view->SetVisible(false);
  SetRenderersEnabled(false);
  if (Transform* buttons = yesNoBntsTrf.Get()) {
    if (BtnHelper* button = buttons->gameObject()->GetComponentInChildren<BtnHelper>(true))
      SetButtonAnswers(button, false);
    buttons->gameObject()->SetActive(false);
  }
  isShown = false;
}

}  // namespace vel
