#pragma once
// Inside the audio layer (not for game code): music decoded a little at a time as it sounds, from its OGG
// file's bytes, instead of whole into PCM when it starts (a 40 s tune is 7 MB of samples, its file half a
// megabyte). The tune plays on its source's own mixer channel, so the channel's volume, the music
// ducking, pause and halt work on it as on any clip: the channel loops a short silent chunk and a
// channel effect writes the decoded samples over it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace vel {

class AudioClip;

// A streaming decoder over a clip's OGG bytes giving samples in the device's format.
class MusicStream {
 public:
  // The format the samples are wanted in (the device's: see Mix_QuerySpec).
  struct Format {
    int rate = 44100;
    uint16_t format = 0;  // an SDL_AudioFormat; 0 means 16-bit in the machine's byte order
    int channels = 2;
  };

  // Null (with the reason in `why`) when the clip's bytes are no OGG Vorbis stream that opens.
  static std::unique_ptr<MusicStream> Open(std::shared_ptr<const AudioClip> clip, Format format, bool loop,
                                           std::string* why);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Fills `len` bytes with the next samples; past the end (not looping) and after damage, silence. Runs
  // on the audio thread: never logs.
  void Fill(uint8_t* out, int len);

  // Set once when the data turned out damaged while playing (read it from any thread); null while fine.
  const char* Damage() const { return damage_.load(std::memory_order_acquire); }
  // True once a stream that does not loop has given all its samples.
  bool Ended() const { return ended_.load(std::memory_order_acquire); }
  const AudioClip& Clip() const { return *clip_; }

 private:
  struct Decoder;
  explicit MusicStream(std::shared_ptr<const AudioClip> clip);
  // Decodes at most `cap` bytes of 16-bit samples at the file's own rate and channels; 0 at the end.
  int Decode(char* buffer, int cap);
  void Fail(const char* why);

  std::shared_ptr<const AudioClip> clip_;  // holds the bytes the decoder reads
  std::unique_ptr<Decoder> decoder_;
  bool loop_ = false;
  bool endsWhole_ = false;  // the bytes end with the stream's last page, as a whole file does
  int frameBytes_ = 4;      // of the wanted format
  std::atomic<const char*> damage_{nullptr};
  std::atomic<bool> ended_{false};
};

namespace MusicChannel {
// Starts `clip` streamed on `channel` (halting what played there), looping when `loop`. False (with the
// reason) when the clip cannot be opened as a stream; nothing then plays.
bool Play(int channel, std::shared_ptr<const AudioClip> clip, bool loop, std::string* why);
// The damage the stream playing on `channel` ran into, if any (null otherwise).
const char* Damage(int channel);
// The channel stopped (halted or the device closes): forget its stream.
void Forget(int channel);
void ForgetAll();
}  // namespace MusicChannel

}  // namespace vel
