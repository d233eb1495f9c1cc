#pragma once
// The base of most of the game's components and the one home of the shared game state: registered
// components, HUD roots, screen metrics, colours, the audio sources and the pause flag. Every member is
// static; a registration that has not happened yet reads as null and the reader skips its step.
#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace vel {

class AudioClip;
class AudioControl;
class AudioSource;
class BubbleText;
class Camera;
class CharacterSettings;
class FollowCamera;
class MainMenu;
class MobileJoystick;

class MCtrl : public Component {
 public:
  // HUD gap in world units: ScreenHeight x 0.01.
  static inline float padding = 0;
  static inline Ref<BubbleText> bubbleText;
  static inline Ref<Camera> f_camera;
  static inline Ref<FollowCamera> followCamera;
  static inline Ref<Transform> inventoryTrf;
  static inline Ref<Transform> FriendsTrf;
  // Screen height in pixels and orthographic size the sprite collections are drawn for.
  static inline float targetHeightCollections = 1024;
  static inline float orthoSizeSpiteCollections = 32;
  static inline float unitsPerTarget = orthoSizeSpiteCollections / targetHeightCollections * 2;
  static inline float defaultFontLineSpacing = 1.5f;
  static inline float ScreenHeight = 0;
  static inline float ScreenWidth = 0;
  static inline float ScreenHeightUnSafe = 0;
  static inline bool isNewFont = true;
  static inline Ref<AudioSource> soundControl;
  static inline Ref<AudioSource> musicControl;
  static inline Ref<AudioControl> audCrl;
  static inline Ref<CharacterSettings> playerChSet;
  static inline Vector3 playerStartPos{0.0f};
  static inline float playerHeight = 0;
  static inline Ref<GameObject> EnteredKey;
  static inline Ref<MobileJoystick> mobileJoystick;
  static inline Ref<MainMenu> mainMenu;
  static inline Color blueColor{};
  static inline Color defColor{};
  static inline Color selColor{};
  static inline Color overColor{};
  static inline float skyStarLocPosXdef = 0;
  static inline bool isGameStart = false;

  static bool IsGamePause() { return isGamePause; }
  static void SetGamePause(bool pause) { isGamePause = pause; }

  // Plays clipCustom when set, else clip, as a one-shot on soundControl (effects may overlap).
  static void PlayOneShot(const AudioClip* clip, const AudioClip* clipCustom);
  // Loops `clip` on musicControl from its start at volume clamped to 0..1, and records it as the
  // music to resume after the menu. A null clip does nothing.
  static void PlayMusic(const AudioClip* clip, float volume);

  static Color HexToColor(const std::string& hex);
  static Color32 HexToColor32(const std::string& hex);
  static std::string ColorToHex(Color32 color);

  static std::string yGreen(const std::string& message);
  static std::string yYellow(const std::string& message);
  static std::string yCyan(const std::string& message);
  static std::string yWhite(const std::string& message);
  static std::string yRed(const std::string& message);
  static std::string yMagenta(const std::string& message);
  // "<color=#RRGGBBAA>" + message + "</color>", the colour clamped and truncated to bytes.
  static std::string Colored(Color color, const std::string& message);

  // Back to the values a fresh start has (tests; a new process starts so anyway).
  static void ResetSharedState();

 private:
  static inline bool isGamePause = false;
};

}  // namespace vel
