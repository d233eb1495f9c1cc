#pragma once
// The player's health: a process-wide counter shown by the HUD's heart panel, a heart picture that
// fills from the left in proportion to health (100 is full) and a text view with the number. Health
// below zero carries the player back to the start over 2 s (a quiet flight home on which the heart
// fills up again, homeward_flight.h) and loads the level scene again.
#include <string>

#include "core/m_ctrl.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/field_table.h"

namespace vel {

class ClippedSprite;
class IBrellinText;

class HealthHandler : public MCtrl {
 public:
  static inline int points = 100;

  // The soft sound of the flight home after a game over.
  AudioClipRef clip_Homeward;

  static void Fields(FieldTable<HealthHandler>& t) { t.Add("clip_Homeward", &HealthHandler::clip_Homeward); }

  void OnCreate() override;

  // Sets health (when `point` >= 0 and a text view is registered) and always refills the heart.
  void Init(int point);
  static void AddPoints(int count);

  // Back to a fresh start (tests; a new process starts so anyway).
  static void ResetShared();

  // Read-outs (tests and the headless dump): the number shown, the heart's filled part (0..1), and
  // whether the player is on the game over's flight home.
  static std::u16string ShownNumber();
  static float HeartFill();
  static bool FlyingHome() { return flyingHome; }

 private:
  static void GameOver(int lastShown);
  static void Show();

  static inline bool flyingHome = false;
  static inline AudioClipRef homewardClip;
  static inline Ref<ClippedSprite> heartUpSpr;
  static inline Ref<IBrellinText> textMesh;
};

// A counter's number as its text view shows it.
void ShowCounterText(IBrellinText* text, int value);

}  // namespace vel
