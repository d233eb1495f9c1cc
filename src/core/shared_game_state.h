#pragma once
// The values of the shared game state that MCtrl holds, with the defaults a fresh start has. One
// record, so that a reset is one assignment and no field can be left out of it.
#include "platform/base/math.h"
#include "platform/core/object.h"

namespace vel {

class AudioControl;
class AudioSource;
class BubbleText;
class Camera;
class CharacterSettings;
class FollowCamera;
class GameObject;
class MainMenu;
class MobileJoystick;
class Transform;

struct SharedGameState {
  // HUD gap in world units: ScreenHeight x 0.01.
  float padding = 0;
  Ref<BubbleText> bubbleText;
  Ref<Camera> f_camera;
  Ref<FollowCamera> followCamera;
  Ref<Transform> inventoryTrf;
  Ref<Transform> FriendsTrf;
  // Screen height in pixels and orthographic size the sprite collections are drawn for.
  float targetHeightCollections = 1024;
  float orthoSizeSpiteCollections = 32;
  float unitsPerTarget = orthoSizeSpiteCollections / targetHeightCollections * 2;
  float defaultFontLineSpacing = 1.5f;
  float ScreenHeight = 0;
  float ScreenWidth = 0;
  float ScreenHeightUnSafe = 0;
  bool isNewFont = true;
  Ref<AudioSource> soundControl;
  Ref<AudioSource> musicControl;
  Ref<AudioControl> audCrl;
  Ref<CharacterSettings> playerChSet;
  Vector3 playerStartPos{0.0f};
  float playerHeight = 0;
  Ref<GameObject> EnteredKey;
  Ref<MobileJoystick> mobileJoystick;
  Ref<MainMenu> mainMenu;
  Color blueColor{};
  Color defColor{};
  Color selColor{};
  Color overColor{};
  float skyStarLocPosXdef = 0;
  bool isGameStart = false;
  bool isGamePause = false;

  bool operator==(const SharedGameState&) const = default;
};

}  // namespace vel
