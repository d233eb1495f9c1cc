/*
 * Decodes an OGG Vorbis clip piece by piece from inside a mixer channel effect.
 * MusicChannel::Play() opens a MusicStream over the clip's bytes, starts a looping silent chunk
 * and registers FillEffect, which has Fill() overwrite each block. Fill() takes 16-bit samples
 * from Decode(), through an SDL_AudioStream when the device wants another format. While a tune
 * plays, the audio thread works the decoder, and damage and the end are passed to other threads
 * through atomics.
 */
#include "platform/audio/music_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/audio/audio_clip.h"

namespace vel {
namespace {

// The decoder reads the clip's bytes in place.
struct Bytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
};

// Follows fread: returns the number of whole items read, 0 at the end. With 100 bytes left, a
// request for 8192 items of size 1 copies and returns 100.
size_t ReadBytes(void* out, size_t size, size_t count, void* source) {
  auto& b = *static_cast<Bytes*>(source);
  // The subtraction cannot wrap, because `at` never passes `size`: reads stop there and
  // SeekBytes() refuses to go beyond.
  const size_t n = std::min(size * count, b.size - b.at);
  std::memcpy(out, b.data + b.at, n);
  b.at += n;
  return size ? n / size : 0;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto& b = *static_cast<Bytes*>(source);
  ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(b.at)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(b.size)
                                          : 0;
  const ogg_int64_t to = base + offset;
  // As with fseek, a refused seek leaves the position alone. Landing exactly on the end is
  // allowed, since vorbisfile seeks there to find the stream's length.
  if (to < 0 || to > static_cast<ogg_int64_t>(b.size)) return -1;
  b.at = static_cast<size_t>(to);
  return 0;
}

long TellBytes(void* source) { return static_cast<long>(static_cast<Bytes*>(source)->at); }

// Whether the bytes end exactly at the end of an Ogg page marked as the stream's last: a file cut short
// ends inside a page (or after one that is not the last), which the decoder alone takes for the end.
bool EndsWithLastPage(const std::vector<uint8_t>& b) {
  // The largest Ogg page: a 27-byte header, 255 segment sizes and 255 segments of 255 bytes, 65307
  // in all. The last page cannot start earlier than this before the end.
  constexpr size_t kMaxPage = 27 + 255 + 255 * 255;
  if (b.size() < 27) return false;
  const size_t lowest = b.size() > kMaxPage ? b.size() - kMaxPage : 0;
  // Walks backwards from size - 27, the last place a header fits. The decrement sits in the
  // condition so that `lowest` itself is tried and the unsigned index is not used after wrapping.
  for (size_t p = b.size() - 27 + 1; p-- > lowest;) {
    if (std::memcmp(&b[p], "OggS", 4) != 0) continue;
    // Byte 26 counts the segments and their sizes follow the header. Two segments of 255 and 40
    // make a page of 27 + 2 + 295 = 324 bytes.
    const size_t segments = b[p + 26];
    if (p + 27 + segments > b.size()) continue;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[p + 27 + i];
    // "OggS" may also turn up by chance inside packet data, so a match counts only if its page
    // ends on the last byte. Bit 0x04 of byte 5 marks the stream's last page.
    if (p + 27 + segments + body == b.size()) return (b[p + 5] & 0x04) != 0;
  }
  return false;
}

constexpr bool kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;

}  // namespace

// The OggVorbis_File keeps a pointer to `bytes`, so a Decoder must stay at one address while open.
// MusicStream declares it after clip_, so it is destroyed first, while the clip's bytes still
// exist.
struct MusicStream::Decoder {
  Bytes bytes;
  OggVorbis_File file{};
  bool opened = false;
  int rate = 0;
  int channels = 0;
  // Matches no real section, so the first decoded block also has its format checked.
  int section = -1;
  SDL_AudioStream* convert = nullptr;  // null when the file is in the wanted format already
  bool flushed = false;
  ~Decoder() {
    if (convert) SDL_FreeAudioStream(convert);
    if (opened) ov_clear(&file);
  }
};

MusicStream::MusicStream(std::shared_ptr<const AudioClip> clip)
    : clip_(std::move(clip)), decoder_(std::make_unique<Decoder>()) {}

MusicStream::~MusicStream() = default;

std::unique_ptr<MusicStream> MusicStream::Open(std::shared_ptr<const AudioClip> clip, Format format,
                                               bool loop, std::string* why) {
  if (!clip || clip->Bytes().empty()) {
    if (why) *why = "no bytes";
    return nullptr;
  }
  std::unique_ptr<MusicStream> s(new MusicStream(clip));
  Decoder& d = *s->decoder_;
  d.bytes = {clip->Bytes().data(), clip->Bytes().size(), 0};
  // No close callback: the bytes belong to the clip.
  const ov_callbacks callbacks = {ReadBytes, SeekBytes, nullptr, TellBytes};
  const int opened = ov_open_callbacks(&d.bytes, &d.file, nullptr, 0, callbacks);
  if (opened != 0) {
    if (why) *why = opened == OV_ENOTVORBIS ? "not an OGG Vorbis stream" : "its headers are damaged";
    return nullptr;
  }
  d.opened = true;
  const vorbis_info* info = ov_info(&d.file, -1);
  if (!info || info->channels <= 0 || info->rate <= 0) {
    if (why) *why = "its headers are damaged";
    return nullptr;
  }
  d.rate = static_cast<int>(info->rate);
  d.channels = info->channels;
  const SDL_AudioFormat wanted = format.format ? format.format : AUDIO_S16SYS;
  if (wanted != AUDIO_S16SYS || format.rate != d.rate || format.channels != d.channels) {
    d.convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(d.channels), d.rate, wanted,
                                   static_cast<Uint8>(format.channels), format.rate);
    if (!d.convert) {
      if (why) *why = std::string("cannot be converted to the device's format (") + SDL_GetError() + ")";
      return nullptr;
    }
  }
  s->loop_ = loop;
  s->endsWhole_ = EndsWithLastPage(clip->Bytes());
  // 4 for 16-bit stereo. The lower bound of one channel keeps Fill() from dividing by zero.
  s->frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(wanted) / 8) * std::max(1, format.channels);
  return s;
}

// The first reason wins; later ones are dropped. Only the pointer is stored, so `why` must outlive
// the stream, as string literals do.
void MusicStream::Fail(const char* why) {
  const char* none = nullptr;
  damage_.compare_exchange_strong(none, why, std::memory_order_release);
}

int MusicStream::Decode(char* buffer, int cap) {
  Decoder& d = *decoder_;
  // Twice at most: once to the end, once more from the beginning when looping.
  for (int pass = 0; pass < 2; ++pass) {
    int section = 0;
    const long n = ov_read(&d.file, buffer, cap, kBigEndian ? 1 : 0, 2, 1, &section);
    if (n > 0) {
      if (section != d.section) {
        const vorbis_info* info = ov_info(&d.file, section);
        // A chained OGG file can switch format between sections, but the converter was set up for
        // the first one.
        if (!info || info->channels != d.channels || info->rate != d.rate) {
          Fail("its rate or channels change midway");
          return 0;
        }
        d.section = section;
      }
      return static_cast<int>(n);
    }
    if (n < 0) {
      Fail(n == OV_HOLE ? "damaged data (a page is missing or corrupt)" : "damaged data");
      return 0;
    }
    // Zero means the end of the data. This is checked before looping, so a file cut short fails at
    // its first end instead of repeating.
    if (!endsWhole_) {
      Fail("it is cut short (the stream ends inside its data)");
      return 0;
    }
    // No samples straight after a rewind means an empty stream, which must end rather than rewind
    // forever.
    if (!loop_ || pass > 0) break;  // the end (or a stream with no samples at all)
    if (ov_pcm_seek(&d.file, 0) != 0) {
      Fail("cannot go back to its beginning");
      return 0;
    }
  }
  ended_.store(true, std::memory_order_release);
  return 0;
}

void MusicStream::Fill(uint8_t* out, int len) {
  Decoder& d = *decoder_;
  int filled = 0;
  // Only whole frames are decoded: with 4-byte frames, 1026 bytes give 1024 of sound and 2 of
  // zeros.
  const int whole = len - len % frameBytes_;
  while (filled < whole && !Damage()) {
    if (!d.convert) {
      const int n = Ended() ? 0 : Decode(reinterpret_cast<char*>(out + filled), whole - filled);
      if (n <= 0) break;
      filled += n;
      continue;
    }
    const int got = SDL_AudioStreamGet(d.convert, out + filled, whole - filled);
    if (got < 0) {
      Fail("cannot be converted to the device's format");
      break;
    }
    filled += got;
    if (filled >= whole) break;
    if (Ended()) {
      if (d.flushed) break;
      // The converter holds back some samples while it expects more input. Flushing releases them,
      // and the next round collects them; once flushed, a short read is the real end.
      SDL_AudioStreamFlush(d.convert);
      d.flushed = true;
      continue;
    }
    char decoded[4096];
    const int n = Decode(decoded, sizeof decoded);
    // When n is 0 nothing is put in; the next round sees the end or the damage.
    if (n > 0 && SDL_AudioStreamPut(d.convert, decoded, n) != 0)
      Fail("cannot be converted to the device's format");
  }
  // Drops the whole block, including good samples decoded before the damage.
  if (Damage()) filled = 0;  // the damaged part is not played
  std::memset(out + filled, 0, static_cast<size_t>(len - filled));
}

namespace {

// The silent chunk each streamed channel loops; the effect writes over its copy of it.
constexpr Uint32 kSilentBytes = 16384;
// Mix_QuickLoad_RAW points at the buffer instead of copying it, hence the static array.
Mix_Chunk* SilentChunk() {
  static Uint8 silence[kSilentBytes] = {};
  static Mix_Chunk* chunk = nullptr;
  if (!chunk) chunk = Mix_QuickLoad_RAW(silence, kSilentBytes);
  return chunk;
}

// Main thread only: what plays on each streamed channel. The effect holds its own reference.
std::map<int, std::shared_ptr<MusicStream>>& Streams() {
  static auto* streams = new std::map<int, std::shared_ptr<MusicStream>>;
  return *streams;
}

void SDLCALL FillEffect(int, void* stream, int len, void* data) {
  (*static_cast<std::shared_ptr<MusicStream>*>(data))->Fill(static_cast<uint8_t*>(stream), len);
}

// The mixer calls this when it drops the effect, for example when the channel halts.
void SDLCALL EffectDone(int, void* data) { delete static_cast<std::shared_ptr<MusicStream>*>(data); }

}  // namespace

namespace MusicChannel {

bool Play(int channel, std::shared_ptr<const AudioClip> clip, bool loop, std::string* why) {
  // Comes first so that a failed start does not leave the previous tune's damage to be reported.
  Forget(channel);
  MusicStream::Format format;
  if (!Mix_QuerySpec(&format.rate, &format.format, &format.channels)) {
    if (why) *why = "no audio device";
    return false;
  }
  std::shared_ptr<MusicStream> stream = MusicStream::Open(std::move(clip), format, loop, why);
  if (!stream) return false;
  Mix_Chunk* silent = SilentChunk();
  // The chunk starts before the effect is registered, because the mixer drops a channel's effects
  // when its sound finishes or is replaced.
  if (!silent || Mix_PlayChannel(channel, silent, -1) < 0) {
    if (why) *why = std::string("cannot be played (") + Mix_GetError() + ")";
    return false;
  }
  auto* held = new std::shared_ptr<MusicStream>(stream);
  // On failure the mixer has not taken `held`, so it is deleted here; on success EffectDone() does
  // it.
  if (Mix_RegisterEffect(channel, FillEffect, EffectDone, held) == 0) {
    delete held;
    Mix_HaltChannel(channel);
    if (why) *why = std::string("cannot be streamed (") + Mix_GetError() + ")";
    return false;
  }
  Streams()[channel] = std::move(stream);
  return true;
}

const char* Damage(int channel) {
  auto it = Streams().find(channel);
  return it == Streams().end() ? nullptr : it->second->Damage();
}

// Drops only the main thread's reference; a stream still used by the effect lives until
// EffectDone().
void Forget(int channel) { Streams().erase(channel); }

void ForgetAll() { Streams().clear(); }

}  // namespace MusicChannel

}  // namespace vel
