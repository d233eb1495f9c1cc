#pragma once
// The game's one audio controller: the clips played by role, the two sources everything plays through
// (effects and music), and the switch of the music between the menu and the game, remembering which
// game music to resume after the menu.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

class AudioControl : public Component {
 public:
  AudioClipRef music_Menu;
  AudioClipRef music_M22;  // the level's default music
  AudioClipRef clip_Ouch;
  AudioClipRef clip_Select;
  AudioClipRef clip_Nyam;
  AudioClipRef clip_Bonus;
  AudioClipRef clip_Jump;
  AudioClipRef clip_Water;

  // The game music last started; none while the level's default music plays.
  AudioClipRef lastAudioClip;

  void OnCreate() override;

  // Loops `clip` (or the default music when none; `isLoop` is not consulted) from its start on the
  // music source at its current volume, and remembers `clip` itself as the last music.
  void PlayGameMusic(const AudioClip* clip, bool isLoop);
  // Loops the menu music; the last game music is kept.
  void PlayMenuMusic();
  // The last game music again, or the default music.
  void PlayLastMusic();

  static void Fields(FieldTable<AudioControl>& t);
};

void RegisterAudioControlComponents();

}  // namespace vel
