#pragma once
// The per-character content record on every friend and on the player. On the player's instance `key`
// is the friend carried in the inventory and `enterInstanceId` the friend whose greeting contact is
// active.
#include <string>

#include "core/m_ctrl.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/field_table.h"

namespace vel {

class CharacterSettings : public MCtrl {
 public:
  std::string Text;        // localization key of the greeting; empty: never opens a bubble
  std::string thanksText;  // shown once unlocked
  bool isLocked = false;
  bool isTopFeet = false;  // the player can stand on it although it is not locked
  bool isKey = false;
  bool isPickImmediatly = false;
  Ref<Transform> key;
  AudioClipRef helloAudioClip;
  AudioClipRef thanksAudioClip;
  std::string newSpriteName;
  int healthScore = 0;
  int point = 0;
  AudioClipRef newMusicClip;
  float musicVolume = 1;
  bool isWasLocked = false;
  int enterInstanceId = -1;

  static void Fields(FieldTable<CharacterSettings>& t) {
    t.Add("Text", &CharacterSettings::Text);
    t.Add("thanksText", &CharacterSettings::thanksText);
    t.Add("isLocked", &CharacterSettings::isLocked);
    t.Add("isTopFeet", &CharacterSettings::isTopFeet);
    t.Add("isKey", &CharacterSettings::isKey);
    t.Add("isPickImmediatly", &CharacterSettings::isPickImmediatly);
    t.Add("key", &CharacterSettings::key);
    t.Add("helloAudioClip", &CharacterSettings::helloAudioClip);
    t.Add("thanksAudioClip", &CharacterSettings::thanksAudioClip);
    t.Add("newSpriteName", &CharacterSettings::newSpriteName);
    t.Add("healthScore", &CharacterSettings::healthScore);
    t.Add("point", &CharacterSettings::point);
    t.Add("newMusicClip", &CharacterSettings::newMusicClip);
    t.Add("musicVolume", &CharacterSettings::musicVolume);
    t.Add("isWasLocked", &CharacterSettings::isWasLocked);
    t.Add("enterInstanceId", &CharacterSettings::enterInstanceId);
  }
};

}  // namespace vel
