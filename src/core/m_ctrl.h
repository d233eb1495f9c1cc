#pragma once
// The base of most of the game's components and the one home of the shared game state: registered
// components, HUD roots, screen metrics, colours, the audio sources and the pause flag. Every member is
// static; a registration that has not happened yet reads as null and the reader skips its step.
#include <string>

#include "core/shared_game_state.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace vel {

class AudioClip;

class MCtrl : public Component {
  static inline SharedGameState state_;

 public:
  // The shared state by its names; each name is one field of state_, so a reset reaches them all.
  static inline float& padding = state_.padding;
  static inline Ref<BubbleText>& bubbleText = state_.bubbleText;
  static inline Ref<Camera>& f_camera = state_.f_camera;
  static inline Ref<FollowCamera>& followCamera = state_.followCamera;
  static inline Ref<Transform>& inventoryTrf = state_.inventoryTrf;
  static inline Ref<Transform>& FriendsTrf = state_.FriendsTrf;
  static inline float& targetHeightCollections = state_.targetHeightCollections;
  static inline float& orthoSizeSpiteCollections = state_.orthoSizeSpiteCollections;
  static inline float& unitsPerTarget = state_.unitsPerTarget;
  static inline float& defaultFontLineSpacing = state_.defaultFontLineSpacing;
  static inline float& ScreenHeight = state_.ScreenHeight;
  static inline float& ScreenWidth = state_.ScreenWidth;
  static inline float& ScreenHeightUnSafe = state_.ScreenHeightUnSafe;
  static inline bool& isNewFont = state_.isNewFont;
  static inline Ref<AudioSource>& soundControl = state_.soundControl;
  static inline Ref<AudioSource>& musicControl = state_.musicControl;
  static inline Ref<AudioControl>& audCrl = state_.audCrl;
  static inline Ref<CharacterSettings>& playerChSet = state_.playerChSet;
  static inline Vector3& playerStartPos = state_.playerStartPos;
  static inline float& playerHeight = state_.playerHeight;
  static inline Ref<GameObject>& EnteredKey = state_.EnteredKey;
  static inline Ref<MobileJoystick>& mobileJoystick = state_.mobileJoystick;
  static inline Ref<MainMenu>& mainMenu = state_.mainMenu;
  static inline Color& blueColor = state_.blueColor;
  static inline Color& defColor = state_.defColor;
  static inline Color& selColor = state_.selColor;
  static inline Color& overColor = state_.overColor;
  static inline float& skyStarLocPosXdef = state_.skyStarLocPosXdef;
  static inline bool& isGameStart = state_.isGameStart;

  static bool IsGamePause() { return state_.isGamePause; }
  static void SetGamePause(bool pause) { state_.isGamePause = pause; }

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
  static void ResetSharedState() { state_ = SharedGameState{}; }
  static const SharedGameState& SharedState() { return state_; }
};

}  // namespace vel
