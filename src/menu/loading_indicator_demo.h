#pragma once
// Shows the progress bar in both modes at several values, and one bar stepping through its parts,
// for the demo scene "Scenes/LoadingIndicatorDemo.json" (no screen of the game makes a bar).
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"
#include "platform/core/sequence.h"

namespace vel {

class LoadingIndicator;

class LoadingIndicatorDemo : public MCtrl {
 public:
  static constexpr float kValues[] = {0, 1.5f, 5, 33, 50, 100};
  int parts = 3;

  static void Fields(FieldTable<LoadingIndicatorDemo>& t) { t.Add("parts", &LoadingIndicatorDemo::parts); }

  void OnFirstFrame() override;

 private:
  Sequence StepParts(Ref<LoadingIndicator> bar);
};

}  // namespace vel
