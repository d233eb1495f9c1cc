#pragma once
// Plays named clips of the sprite's collection on the Sprite of the same object.
#include <string>

#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/video/sprite_collection.h"

namespace vel {

class Sprite;

class SpriteAnimator : public Component {
 public:
  std::string clip;  // the current clip's name
  bool playAutomatically = true;

  static void Fields(FieldTable<SpriteAnimator>& t);

  // Plays the current clip from its first frame (a clip already playing goes on).
  void Play();
  // Switches to the named clip and plays it; false (with one warning) when the collection has none.
  bool Play(const std::string& clipName);
  void Stop();
  bool IsPlaying() const { return playing_; }

  // The current clip's frame rate; setting it changes how fast this animator runs the clip.
  float ClipFps() const;
  void SetClipFps(float fps);

  const ClipDef* CurrentClip() const;
  int FrameIndex() const { return frame_; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowFrame();

  bool playing_ = false;
  float time_ = 0;
  int frame_ = 0;
  float fps_ = -1;  // negative: the clip's own
  std::string fpsFor_;
  std::string warnedClip_;
};

}  // namespace vel
