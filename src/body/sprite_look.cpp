/*
 * Each setter records the requested value first and then forwards it to the sprite or animator if
 * there is one, so the record holds without them.
 */
#include "body/motion_links.h"
#include "platform/core/game_object.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_animator.h"

namespace vel {

void SpriteLook::Find(GameObject* go) {
  sprite = go ? go->GetComponent<Sprite>() : nullptr;
  animator = go ? go->GetComponent<SpriteAnimator>() : nullptr;
  // Only scale and clip are read back; colour, fps and playing keep their recorded values.
  if (Sprite* s = sprite.Get()) scale = s->GetScale();
  if (SpriteAnimator* a = animator.Get()) clip = a->clip;
}

void SpriteLook::SetColor(Color c) {
  color = c;
  if (Sprite* s = sprite.Get()) s->SetColor(c);
}

void SpriteLook::SetScale(Vector3 s) {
  scale = s;
  if (Sprite* sp = sprite.Get()) sp->SetScale(s);
}

void SpriteLook::Play() {
  playing = true;
  if (SpriteAnimator* a = animator.Get()) a->Play();
}

void SpriteLook::Stop() {
  playing = false;
  if (SpriteAnimator* a = animator.Get()) a->Stop();
}

void SpriteLook::SetFps(float f) {
  fps = f;
  if (SpriteAnimator* a = animator.Get()) a->SetClipFps(f);
}

void SpriteLook::SetClip(const std::string& name) {
  if (name.empty() || name == clip) return;
  clip = name;
  SpriteAnimator* a = animator.Get();
  if (!a) return;
  a->Play(name);  // from its first frame
  // Playing by name starts the animator, so a look that was stopped is stopped again.
  if (!playing) a->Stop();
}

}  // namespace vel
