/*
 * Keeps one health total in static state, so callers can change it without holding the panel.
 * Creation registers the heart and the number view; after that a change runs from AddPoints to
 * Show, or to GameOver once the total is negative. GameOver moves the player first and reloads the
 * scene when that move completes.
 */
#include "friends/health_handler.h"

#include "body/character_settings.h"
#include "core/audio_control.h"
#include "menu/btn_helper.h"
#include "platform/core/utf.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/sprite.h"
#include "text/ibrellin_text.h"

namespace vel {

void ShowCounterText(IBrellinText* text, int value) {
  if (text) text->SetText(Utf8ToUtf16(std::to_string(value)));
}

void HealthHandler::OnCreate() {
  heartUpSpr = GetComponent<ClippedSprite>();
  textMesh = GetComponentInChildren<IBrellinText>(true);
}

void HealthHandler::ResetShared() {
  points = 100;
  heartUpSpr = nullptr;
  textMesh = nullptr;
}

void HealthHandler::Init(int point) {
  if (point >= 0 && textMesh) {
    points = point;
    ShowCounterText(textMesh.Get(), points);
  }
  if (ClippedSprite* heart = heartUpSpr.Get()) heart->SetClipRect({0, 0, 1, 1});
}

void HealthHandler::Show() {
  ShowCounterText(textMesh.Get(), points);
  // 35 points show the left 35 percent of the heart; 130 points are clamped to the full picture
  // while the number still reads 130.
  if (ClippedSprite* heart = heartUpSpr.Get()) heart->SetClipRect({0, 0, Clamp01(points * 0.01f), 1});
}

void HealthHandler::AddPoints(int count) {
  if (count < 0)
    if (AudioControl* audio = MCtrl::audCrl.Get()) MCtrl::PlayOneShot(audio->clip_Ouch, nullptr);
  points += count;
  // Zero is still alive: 10 points less 10 shows 0, less 11 gives -1 and ends the game.
  if (points >= 0) {
    Show();
    return;
  }
  GameOver();  // the number and the heart keep their last values
}

void HealthHandler::GameOver() {
  CharacterSettings* player = MCtrl::playerChSet.Get();
  World* world = player ? player->world() : World::Current();
  // May run two seconds later, when the move ends, so it looks the player up again instead of
  // keeping the pointer.
  auto restart = [world] {
    BtnHelper::btnsList.clear();
    if (CharacterSettings* p = MCtrl::playerChSet.Get())
      p->transform()->SetLocalPosition(MCtrl::playerStartPos);
    if (world) world->ReloadScene();
  };
  if (!player) {
    restart();  // nobody to carry back: restart at once
    return;
  }
  Transform* tr = player->transform();
  Vector3 p = tr->LocalPosition();
  tr->SetLocalPosition({p.x, p.y, -4});
  const Vector3 start = MCtrl::playerStartPos;
  Tweens::MoveLocal(tr, {start.x, start.y, -4}, 2).OnComplete(restart);
}

}  // namespace vel
