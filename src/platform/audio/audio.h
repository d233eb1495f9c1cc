#pragma once
// The audio device (SDL2_mixer) and the record of what was played. The device opens on first use;
// when no real device can be opened (headless machines) SDL's dummy driver stands in, so every run
// mixes the same way and the record is always kept.
#include <string>
#include <vector>

namespace vel::Audio {

// Opens the device once; false when not even the dummy driver works (then sources stay silent
// but still record what they were asked to play).
bool Open();
// Headless runs: mix with SDL's dummy driver whatever the machine has (call before the first Open).
void UseDummyDriver();
// Stops everything and closes the device (decoded clips are dropped and decode again on the next use).
void Close();
bool IsOpen();
// "pulseaudio", "alsa", "dummy", ... or "" when closed.
std::string DriverName();

// Which volume a source follows: the sounds', the music's, or the friends' voices' (the voice stream).
enum class AudioMix { Sound, Music, Voice };
// The volume of every source of a mix, 0..1, multiplied into each source's own volume; what plays
// follows at once.
void SetMixVolume(AudioMix mix, float volume);
float MixVolume(AudioMix mix);
// A factor on the music's volume while a friend speaks (1 when nobody does); not a setting.
void SetMusicDuck(float factor);
float MusicDuck();
// Mute silences every mix (sources go on playing, unheard).
void SetMuted(bool muted);
bool Muted();
// Holds everything where it is (the window lost the focus) and lets it go on; what starts meanwhile
// waits too.
void SetPaused(bool paused);
bool Paused();

struct PlayRecord {
  enum class Kind { Play, OneShot, Stop };
  Kind kind = Kind::Play;
  int sourceId = 0;    // the source component's instance id
  std::string source;  // its object's name
  std::string clip;    // clip name, "" when none
  bool loop = false;
  float volume = 0;  // what the mixer was given, 0..1
  float time = 0;    // game time of the call
};

// Most recent last; old entries are dropped past a few thousand.
const std::vector<PlayRecord>& PlayLog();
void ClearPlayLog();
const char* KindName(PlayRecord::Kind kind);

}  // namespace vel::Audio
