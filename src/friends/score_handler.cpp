/*
 * Keeps the score in shared state and writes it to the text view found at creation.
 */
#include "friends/score_handler.h"

#include "core/audio_control.h"
#include "friends/health_handler.h"
#include "text/ibrellin_text.h"

namespace vel {

void ScoreHandler::OnCreate() { textMesh = GetComponentInChildren<IBrellinText>(true); }

void ScoreHandler::ResetShared() {
  points = 0;
  textMesh = nullptr;
}

void ScoreHandler::Init(int point) {
  if (point < 0 || !textMesh) return;
  points = point;
  ShowCounterText(textMesh.Get(), points);
}

void ScoreHandler::AddPoints(int count) {
  if (count < 0)
    if (AudioControl* audio = MCtrl::audCrl.Get()) MCtrl::PlayOneShot(audio->clip_Ouch, nullptr);
  points += count;
  // A negative total is kept but not shown: 5 less 8 stores -3 while the view still reads 5.
  if (points >= 0) ShowCounterText(textMesh.Get(), points);
}

}  // namespace vel
