#pragma once
// A level's own background. The game scene draws the winter valley's background pieces (sky, far and
// near hills, the fill under them) from the "Background" collection under the camera; a level that
// brings another look names a collection with the same four sprites, and at its first frame every
// background sprite switches to that collection. The level's tile map carries this component, so the
// look comes and goes with the level.
#include <string>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class LevelBackground : public MCtrl {
 public:
  // The collection of the level's background ("BackgroundLake"); empty keeps the scene's own.
  std::string collection;

  static void Fields(FieldTable<LevelBackground>& t);
  void OnFirstFrame() override;

  // Switches the background sprites under `background` to `collection`; returns how many switched.
  static int Apply(Transform* background, const std::string& collection);
};

void RegisterSceneryComponents();

}  // namespace vel
