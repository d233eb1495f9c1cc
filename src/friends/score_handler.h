#pragma once
// The player's score: a process-wide counter shown by the HUD's score panel. A negative score is
// never shown; the panel keeps the last value that was not.
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class IBrellinText;

class ScoreHandler : public MCtrl {
 public:
  static inline int points = 0;

  static void Fields(FieldTable<ScoreHandler>&) {}

  void OnCreate() override;

  // Sets the score when `point` >= 0 and a text view is registered.
  void Init(int point);
  static void AddPoints(int count);

  // Back to a fresh start (tests; a new process starts so anyway).
  static void ResetShared();

 private:
  static inline Ref<IBrellinText> textMesh;
};

}  // namespace vel
