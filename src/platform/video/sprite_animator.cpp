/*
 * Steps the Sprite of the same object through the frames of a named clip. Play resets the clock,
 * OnFrame adds the frame time and derives the frame from the total, and ShowFrame passes the
 * sprite index on. Because the frame comes from elapsed time, a slow frame skips ahead instead of
 * slowing the clip.
 */
#include "platform/video/sprite_animator.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/time.h"
#include "platform/video/sprite.h"

namespace vel {

void SpriteAnimator::Fields(FieldTable<SpriteAnimator>& t) {
  t.Add("clip", &SpriteAnimator::clip);
  t.Add("playAutomatically", &SpriteAnimator::playAutomatically);
}

const ClipDef* SpriteAnimator::CurrentClip() const {
  Sprite* s = GetComponent<Sprite>();
  const SpriteCollection* c = s ? s->Collection() : nullptr;
  // Collection() returns only what has been resolved already, so Def() is called to force the
  // lookup.
  if (!c && s) {
    s->Def();  // resolves the collection
    c = s->Collection();
  }
  return c ? c->FindClip(clip) : nullptr;
}

void SpriteAnimator::Play() {
  const ClipDef* c = CurrentClip();
  if (!c || c->frames.empty()) {
    if (warnedClip_ != clip) {
      warnedClip_ = clip;
      Log::Warning("SpriteAnimator on " + name() + ": no clip \"" + clip +
                   "\" with frames in its sprite's collection");
    }
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  frame_ = 0;
  ShowFrame();
}

bool SpriteAnimator::Play(const std::string& clipName) {
  if (clipName != clip) {
    clip = clipName;
    playing_ = false;
  }
  Play();
  return playing_;
}

void SpriteAnimator::Stop() { playing_ = false; }

float SpriteAnimator::ClipFps() const {
  // The override holds only for the clip name it was set for; another clip runs at its own rate.
  if (fps_ >= 0 && fpsFor_ == clip) return fps_;
  const ClipDef* c = CurrentClip();
  return c ? c->fps : 0;
}

void SpriteAnimator::SetClipFps(float fps) {
  fps_ = fps >= 0 && std::isfinite(fps) ? fps : 0;
  fpsFor_ = clip;
}

void SpriteAnimator::OnFirstFrame() {
  if (playAutomatically && !clip.empty()) Play();
}

void SpriteAnimator::OnFrame() {
  if (!playing_) return;
  const ClipDef* c = CurrentClip();
  if (!c || c->frames.empty()) {
    playing_ = false;
    return;
  }
  time_ += Time::DeltaTime();
  int n = static_cast<int>(c->frames.size());
  double k = std::floor(static_cast<double>(time_) * ClipFps());
  // Capped before the cast, since a double beyond the range of long cannot be converted.
  long step = k > 1e9 ? 1000000000L : static_cast<long>(k);
  switch (c->wrap) {
    case ClipWrap::Loop:
      frame_ = static_cast<int>(step % n);
      break;
    case ClipWrap::Once:
      frame_ = static_cast<int>(std::min<long>(step, n - 1));
      // The last frame stays on the sprite after playing stops.
      if (step >= n - 1) playing_ = false;
      break;
    case ClipWrap::PingPong: {
      // Four frames give a period of 6, shown as 0 1 2 3 2 1: step 4 maps to 6 - 4 = 2. A single
      // frame uses 1 to avoid a remainder by zero.
      long period = n > 1 ? 2L * n - 2 : 1;
      long p = step % period;
      frame_ = static_cast<int>(p < n ? p : period - p);
      break;
    }
  }
  ShowFrame();
}

void SpriteAnimator::ShowFrame() {
  const ClipDef* c = CurrentClip();
  Sprite* s = GetComponent<Sprite>();
  if (c && s && frame_ >= 0 && frame_ < static_cast<int>(c->frames.size()))
    s->SetSpriteIndex(c->frames[frame_]);
}

}  // namespace vel
