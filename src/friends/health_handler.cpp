/*
 * Keeps the health count and mirrors it in a heart picture and a number, held in statics so that
 * static calls reach the views last registered by OnCreate. AddPoints either redraws through Show
 * or, below zero, hands over to GameOver. That blocks further changes, starts the flight home and
 * moves the player to the start; the scene reloads when the move completes.
 */
#include "friends/health_handler.h"

#include "body/character_settings.h"
#include "core/audio_control.h"
#include "friends/homeward_flight.h"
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
  homewardClip = clip_Homeward;
}

void HealthHandler::ResetShared() {
  points = 100;
  flyingHome = false;
  homewardClip = AudioClipRef();
  heartUpSpr = nullptr;
  textMesh = nullptr;
}

void HealthHandler::Init(int point) {
  flyingHome = false;
  if (point >= 0 && textMesh) {
    points = point;
    ShowCounterText(textMesh.Get(), points);
  }
  if (ClippedSprite* heart = heartUpSpr.Get()) heart->SetClipRect({0, 0, 1, 1});
}

void HealthHandler::Show() {
  ShowCounterText(textMesh.Get(), points);
  // 45 points show 0.45 of the heart; 130 fill it just to 1, while the number still reads 130.
  if (ClippedSprite* heart = heartUpSpr.Get()) heart->SetClipRect({0, 0, Clamp01(points * 0.01f), 1});
}

std::u16string HealthHandler::ShownNumber() {
  const IBrellinText* text = textMesh.Get();
  return text ? text->GetText() : std::u16string();
}

float HealthHandler::HeartFill() {
  const ClippedSprite* heart = heartUpSpr.Get();
  return heart ? heart->clipRect.width : 0;
}

void HealthHandler::AddPoints(int count) {
  if (flyingHome) return;  // on the way home nothing hurts or heals any more
  if (count < 0)
    if (AudioControl* audio = MCtrl::audCrl.Get()) MCtrl::PlayOneShot(audio->clip_Ouch, nullptr);
  points += count;
  if (points >= 0) {
    Show();
    return;
  }
  // Takes the hit back out: 10 points hit by -25 leave -15, and -15 - (-25) is 10. Landing exactly
  // on 0 is not a game over.
  GameOver(points - count);  // the flight home fills the heart again from the last value shown
}

void HealthHandler::GameOver(int lastShown) {
  CharacterSettings* player = MCtrl::playerChSet.Get();
  World* world = player ? player->world() : World::Current();
  flyingHome = true;
  // Looks the player up again because this can run 2 s later, when the earlier pointer may no
  // longer hold. Setting the full start position also replaces the flight's z of -4.
  auto restart = [world] {
    flyingHome = false;
    BtnHelper::btnsList.clear();
    if (CharacterSettings* p = MCtrl::playerChSet.Get())
      p->transform()->SetLocalPosition(MCtrl::playerStartPos);
    if (world) world->ReloadScene();
  };
  if (!player) {
    restart();  // nobody to carry back: restart at once
    return;
  }
  HomewardFlight::Begin(player->gameObject(), homewardClip.Get(), heartUpSpr.Get(), textMesh.Get(), lastShown,
                        100, 2);
  Transform* tr = player->transform();
  Vector3 p = tr->LocalPosition();
  tr->SetLocalPosition({p.x, p.y, -4});
  const Vector3 start = MCtrl::playerStartPos;
  Tweens::MoveLocal(tr, {start.x, start.y, -4}, 2).OnComplete(restart);
}

}  // namespace vel
