#pragma once
// A small player of named model clips: wrap modes, layers and cross-fades. It keeps the weights and
// times of its clips; a renderer of models reads them. A clip on a higher layer plays over the lower
// ones; a clip that plays once fades out at its end and leaves its layer to what lies below.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

enum class WrapMode : int32_t { Default = 0, Once = 1, Loop = 2 };

template <>
struct EnumNames<WrapMode> {
  static constexpr const char* const kNames[] = {"Default", "Once", "Loop", nullptr};
};

struct ModelClip {
  std::string name;
  float length = 1;  // seconds
  WrapMode wrapMode = WrapMode::Default;
  int layer = 0;

  static void Fields(FieldTable<ModelClip>& t) {
    t.Add("name", &ModelClip::name);
    t.Add("length", &ModelClip::length);
    t.Add("wrapMode", &ModelClip::wrapMode);
    t.Add("layer", &ModelClip::layer);
  }
};

class ModelAnimation : public Component {
 public:
  static constexpr float kDefaultFadeLength = 0.3f;

  std::vector<ModelClip> clips;
  WrapMode wrapMode = WrapMode::Once;  // used by clips whose own mode is Default

  static void Fields(FieldTable<ModelAnimation>& t) {
    t.Add("clips", &ModelAnimation::clips);
    t.Add("wrapMode", &ModelAnimation::wrapMode);
  }

  ModelClip* Clip(const std::string& name);
  // Fades `name` in over `fadeLength` seconds and the other clips of its layer out. Unknown: a warning.
  void CrossFade(const std::string& name, float fadeLength = kDefaultFadeLength);
  bool IsPlaying(const std::string& name) const;
  float Weight(const std::string& name) const;
  float ClipTime(const std::string& name) const;
  // The clip that shows: the one with the greatest weight on the highest layer that plays; "" if none.
  std::string Current() const;
  // Every clip asked for, in order (tests, debugging).
  const std::vector<std::string>& History() const { return history; }

  void OnFrame() override;

 private:
  struct ClipRun {
    float time = 0;
    float weight = 0;
    float target = 0;
    float fadeSpeed = 0;  // weight per second
    bool playing = false;
  };
  WrapMode ModeOf(const ModelClip& c) const {
    return c.wrapMode == WrapMode::Default ? wrapMode : c.wrapMode;
  }
  int IndexOf(const std::string& name) const;
  void Advance(float dt);

  std::vector<ClipRun> runs;
  std::vector<std::string> history;
};

}  // namespace vel
