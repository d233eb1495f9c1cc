#pragma once
// A sound clip: OGG or WAV from the resources, found by name ("Audio/Sfx/jump" reads
// Audio/Sfx/jump.ogg or .wav), kept as its file's bytes, decoded once when it first plays, and shared.
// Music does not decode it whole: it streams from the kept bytes (music_stream.h).
// A clip that cannot be read or decoded keeps its name, warns once and plays as silence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/field_table.h"

struct Mix_Chunk;

namespace vel {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // Cached by name: the same name gives the same clip.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // A clip from file bytes already in memory (not cached); `name` only names it in logs and records.
  static std::shared_ptr<AudioClip> FromMemory(const std::string& name, std::vector<uint8_t> bytes);
  // Forgets the cached clips (tests; clips still held elsewhere stay valid).
  static void ClearCache();

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  // True when the clip has no sound to play (missing or damaged file).
  bool IsSilent() const;
  // Seconds; 0 for a silent clip or while no audio device is open.
  float Length() const;

  // Engine side: the decoded samples, null when silent or no device is open.
  Mix_Chunk* Chunk() const;
  // Engine side: the audio device is closing; drop the decoded samples (kept bytes decode again).
  void ReleaseChunk() const;
  // Engine side: the file's bytes, and whether they hold an OGG stream (music streams those).
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  bool IsOgg() const;
  // Engine side: the clip cannot be played (`why`): warns once naming its file, then stays silent.
  void Broken(const std::string& why, const std::string& then = "it plays as silence") const;
  // Engine side: whether the samples are decoded whole now.
  bool IsDecoded() const { return chunk_ != nullptr; }

 private:
  struct Private {};

 public:
  AudioClip(Private, std::string name, std::string file, std::vector<uint8_t> bytes);

 private:
  std::string name_;
  std::string file_;
  std::vector<uint8_t> bytes_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable bool broken_ = false;  // decoding failed once: stays silent, warned once
};

// What components hold: a shared clip. In scene and template JSON a clip is its name, or null.
class AudioClipRef {
 public:
  AudioClipRef() = default;
  AudioClipRef(std::nullptr_t) {}
  AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  AudioClipRef(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
  // From a clip already owned elsewhere (the cache or another handle).
  AudioClipRef(const AudioClip* clip) : clip_(clip ? clip->weak_from_this().lock() : nullptr) {}

  const AudioClip* Get() const { return clip_.get(); }
  const AudioClip* operator->() const { return clip_.get(); }
  operator const AudioClip*() const { return clip_.get(); }
  explicit operator bool() const { return clip_ != nullptr; }
  bool operator==(const AudioClipRef& o) const { return clip_ == o.clip_; }
  bool operator==(std::nullptr_t) const { return clip_ == nullptr; }
  const std::shared_ptr<const AudioClip>& Shared() const { return clip_; }

  static bool FromJson(const Json& j, AudioClipRef& out, LoadContext& ctx);

 private:
  std::shared_ptr<const AudioClip> clip_;
};

}  // namespace vel
