#pragma once
// Sets a level up for play until the full screen set-up exists: registers the camera, the player and
// the joystick in the shared state, fills the screen metrics from the camera, starts the counters
// (health 100, score 0), puts the player on the start marker and lays the joystick out again whenever
// the window's orientation or size changes. It also starts the level music.
// The layout fits any window shape: a portrait window widens the view to show as much of the level
// across as a phone held upright can, the HUD panels go to the top corners and the background
// pictures are scaled to cover the view.
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

class CharacterSettings;
class HealthHandler;
class MobileJoystick;
class ScoreHandler;

class PlaySetup : public Component {
 public:
  Ref<CharacterSettings> player;
  Ref<MobileJoystick> joystick;
  Ref<HealthHandler> health;
  Ref<ScoreHandler> score;
  std::string startMarker = "PosForStart";

  static void Fields(FieldTable<PlaySetup>& t);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void LayOut();
  float sceneOrthographicSize_ = 0;
  int laidOutWidth_ = 0;
  int laidOutHeight_ = 0;
};

}  // namespace vel
