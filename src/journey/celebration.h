#pragma once
// The end of a level, without words: at the resume place past the exit the friends the child helped in
// this level walk in from the edges of the view and gather round her, a short fanfare plays, and a star
// for each of them pops up over her head. Then the way on appears beside her: a sled that she walks or
// jumps into, which takes her to the next level of the journey.
//
// Everything lives under the scene object "Celebration": "Guests" (pictures of the helped friends: their
// looks only, so the friends themselves stay where the child left them), "Stars" (following the player),
// and "WayOn" (the sled, a trigger on the layer that the player's rays do not see).
#include <vector>

#include "core/m_ctrl.h"
#include "platform/core/sequence.h"

namespace vel {

class Journey;
class World;

class Celebration : public MCtrl {
 public:
  static constexpr const char* kObjectName = "Celebration";
  static constexpr const char* kFanfareClip = "Audio/Sfx/fanfare";
  static constexpr float kWalkSeconds = 1.8f;  // a guest's walk in from the edge
  static constexpr float kStagger = 0.35f;     // one guest after another
  static constexpr int kWayOnLayer = 2;        // the exit's layer: triggers only, no ray sees it

  // Begins the celebration of `journey`'s current level round the player.
  static Celebration* Start(World* world, Journey& journey);

  int StarCount() const { return static_cast<int>(stars_.size()); }
  GameObject* WayOnObject() const { return wayOn_.Get(); }

  void OnLateFrame() override;

 private:
  Sequence Run();
  void AddGuest(GameObject* friendObj, int index);
  void AddStar(int index, int count);
  void AddWayOn();

  Ref<Journey> journey_;
  Ref<Transform> guests_, starsRoot_;
  std::vector<Ref<GameObject>> stars_;
  Ref<GameObject> wayOn_;
  Vector3 centre_{};  // the player's place when it began
  int helped_ = 0;
};

// The sled's part: the player touching it goes on to the next level, once.
class WayOn : public MCtrl {
 public:
  void OnContactBegin(BoxCollider* other) override;
  Ref<Journey> journey;

 private:
  bool taken_ = false;
};

}  // namespace vel
