#pragma once
// The one spoken line at a time: an OGG file's bytes streamed through the mixer's music stream (the
// game's music plays on a channel of its own), decoded a little at a time as it sounds, so starting a
// line costs only reading its headers. It follows the voice volume and mute; the music is lowered
// while it speaks by whoever starts it (Audio::SetMusicDuck).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel::VoiceStream {

// Starts `bytes` from the beginning, replacing what was speaking. False (with the reason in `why`) when
// the bytes are no OGG stream the mixer can open; nothing then sounds.
bool Play(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name, std::string* why);
void Stop();
// Holds the line where it is (the game is paused) and lets it go on.
void SetHeld(bool held);
bool Held();
// True while the device is sounding the line (false without a device).
bool IsSounding();
// The volume the mixer gives the voice stream now, 0..1 (0 without a device).
float MixerVolume();
// The name given to Play while a line is started and not stopped, else "".
const std::string& Current();

// What a voice file holds, decoded whole (checks and tests; not for the frame).
struct Facts {
  bool ok = false;
  std::string error;
  int channels = 0;    // from the stream's own header
  int rate = 0;        // samples per second, from the header
  double seconds = 0;  // decoded length
  float peak = 0;      // largest sample, 0..1
  float rms = 0;       // loudness over the whole line, 0..1
  double clipped = 0;  // share of samples at full scale
};
Facts Inspect(const std::vector<uint8_t>& bytes);

}  // namespace vel::VoiceStream
