/*
 * Loads clips by name into a process-wide cache and turns their bytes into mixer chunks on demand.
 * Chunk() is where decoding happens: Length() goes through it too, so asking for a length can open
 * the device. Live clips also sit in a second set, which lets ReleaseAllClipChunks() drop the
 * decoded samples while the clips keep their bytes and can decode again.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <map>
#include <set>

#include "platform/audio/audio.h"
#include "platform/audio/mixer_channels.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"

namespace vel {
namespace {

// Both live until the process ends: clips may be released by other statics' destructors at exit.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static auto* cache = new std::map<std::string, std::shared_ptr<AudioClip>>;
  return *cache;
}

// Holds uncached clips from FromMemory() as well as cached ones. The pointers own nothing; the
// constructor and destructor keep the set exact.
std::set<const AudioClip*>& Live() {
  static auto* live = new std::set<const AudioClip*>;
  return *live;
}

}  // namespace

AudioClip::AudioClip(Private, std::string name, std::string file, std::vector<uint8_t> bytes)
    : name_(std::move(name)), file_(std::move(file)), bytes_(std::move(bytes)) {
  Live().insert(this);
}

AudioClip::~AudioClip() {
  ReleaseChunk();
  Live().erase(this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;

  std::string file = Resources::Resolve(name, {".ogg", ".wav"});
  std::vector<uint8_t> bytes;
  if (file.empty()) {
    Log::Warning("Audio clip \"" + name + "\": no file " + name + ".ogg or " + name +
                 ".wav in the resources; it plays as silence");
  } else if (!Resources::ReadBytes(file, bytes) || bytes.empty()) {
    Log::Warning("Audio clip file " + file + ": cannot be read or is empty; it plays as silence");
    bytes.clear();
  }
  // Not decoded yet: a clip decodes when it first plays (a tune never played is never decoded), and a
  // damaged file is reported then.
  auto clip = std::make_shared<AudioClip>(Private{}, name, file, std::move(bytes));
  // A clip without usable bytes is cached too, so a missing name warns at its first load and not
  // at later ones, until ClearCache().
  cache[name] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(const std::string& name, std::vector<uint8_t> bytes) {
  auto clip = std::make_shared<AudioClip>(Private{}, name, name, std::move(bytes));
  // Decodes at once, unlike Load(), so bad bytes are reported here if a device opens.
  clip->Chunk();
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

bool AudioClip::IsSilent() const { return bytes_.empty() || broken_; }

Mix_Chunk* AudioClip::Chunk() const {
  if (chunk_ || IsSilent()) return chunk_;
  // No device is not the clip's fault: broken_ stays false, so a later call tries again.
  if (!Audio::Open()) return nullptr;
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
  if (!chunk_) Broken(std::string("cannot be decoded (") + Mix_GetError() + ")");
  return chunk_;
}

bool AudioClip::IsOgg() const { return bytes_.size() >= 4 && std::memcmp(bytes_.data(), "OggS", 4) == 0; }

void AudioClip::Broken(const std::string& why, const std::string& then) const {
  if (broken_) return;
  broken_ = true;
  Log::Warning("Audio clip file " + file_ + ": " + why + "; " + then);
}

void AudioClip::ReleaseChunk() const {
  if (!chunk_) return;
  if (Audio::IsOpen()) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

float AudioClip::Length() const {
  Mix_Chunk* c = Chunk();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!c || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  // The chunk is in the device's format, not the file's. With 16-bit stereo at 44100 Hz a frame is
  // 2 * 2 = 4 bytes, so 882000 bytes last 882000 / 176400 = 5 seconds.
  int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return static_cast<float>(c->alen) / static_cast<float>(bytesPerFrame * frequency);
}

void ReleaseAllClipChunks() {
  for (const AudioClip* clip : Live()) clip->ReleaseChunk();
}

bool AudioClipRef::FromJson(const Json& j, AudioClipRef& out, LoadContext&) {
  // Null and "" both clear the reference and succeed. Another non-string type fails and leaves
  // `out` as it was.
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return false;
  out = AudioClipRef(std::shared_ptr<const AudioClip>(AudioClip::Load(j.get<std::string>())));
  return true;
}

}  // namespace vel
