/*
 * Tracks time and weight for named clips. CrossFade sets only targets and fade speeds, and Advance
 * moves the weights towards them on each frame. Entry i of runs belongs to entry i of clips; runs
 * is empty until the first known clip is asked for, so the queries check its size and answer false
 * or 0.
 */
#include "motion/model_animation.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace vel {

int ModelAnimation::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

ModelClip* ModelAnimation::Clip(const std::string& name) {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &clips[i];
}

void ModelAnimation::CrossFade(const std::string& name, float fadeLength) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Warning("ModelAnimation on '" + ObjectPath(gameObject()) + "': no clip \"" + name + "\"");
    return;
  }
  runs.resize(clips.size());
  history.push_back(name);
  // A length of zero or less cannot be divided by; the weights are then set at once below.
  float speed = fadeLength > 0 ? 1 / fadeLength : 1e9f;
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].layer != clips[index].layer) continue;
    ClipRun& r = runs[i];
    if (static_cast<int>(i) == index) {
      // A clip that is still playing keeps its time and only fades back in; one that had stopped
      // starts from 0.
      if (!r.playing) {
        r.time = 0;
        r.playing = true;
      }
      r.target = 1;
    } else {
      r.target = 0;
    }
    r.fadeSpeed = speed;
    if (fadeLength <= 0) r.weight = r.target;
  }
}

bool ModelAnimation::IsPlaying(const std::string& name) const {
  int i = IndexOf(name);
  return i >= 0 && i < static_cast<int>(runs.size()) && runs[i].playing;
}

float ModelAnimation::Weight(const std::string& name) const {
  int i = IndexOf(name);
  return i >= 0 && i < static_cast<int>(runs.size()) ? runs[i].weight : 0.0f;
}

float ModelAnimation::ClipTime(const std::string& name) const {
  int i = IndexOf(name);
  return i >= 0 && i < static_cast<int>(runs.size()) ? runs[i].time : 0.0f;
}

std::string ModelAnimation::Current() const {
  int best = -1;
  for (size_t i = 0; i < runs.size(); ++i) {
    // Clips on their way out are skipped, even if they still weigh more than the one coming in.
    if (!runs[i].playing || runs[i].target <= 0) continue;
    if (best < 0 || clips[i].layer > clips[best].layer ||
        (clips[i].layer == clips[best].layer && runs[i].weight > runs[best].weight))
      best = static_cast<int>(i);
  }
  return best < 0 ? std::string() : clips[best].name;
}

void ModelAnimation::Advance(float dt) {
  for (size_t i = 0; i < runs.size() && i < clips.size(); ++i) {
    ClipRun& r = runs[i];
    if (!r.playing) continue;
    r.time += dt;
    // A clip that plays once stays at its end while it fades out.
    if (ModeOf(clips[i]) == WrapMode::Once && r.time >= clips[i].length) {
      r.time = clips[i].length;
      r.target = 0;
    } else if (ModeOf(clips[i]) == WrapMode::Loop && clips[i].length > 0) {
      while (r.time >= clips[i].length) r.time -= clips[i].length;
    }
    // With a fade of 0.5 s the speed is 2 per second, so a 0.1 s frame moves the weight by 0.2,
    // stopping at the target.
    float step = r.fadeSpeed * dt;
    r.weight =
        r.weight < r.target ? std::min(r.target, r.weight + step) : std::max(r.target, r.weight - step);
    // The exact comparison works because the weight is clamped to its target and so reaches 0
    // itself.
    if (r.target == 0 && r.weight == 0) r.playing = false;
  }
}

void ModelAnimation::OnFrame() { Advance(Time::DeltaTime()); }

}  // namespace vel
