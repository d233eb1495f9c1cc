#pragma once
// Hints for the youngest. When nothing new has happened for 10 s of play (no friend met for the first
// time, no key taken or given, no friend helped), a soft sparkle shows over the next goal (see
// hint_goal.h); after 20 s an arrow at the edge of the view points to it while it is off screen, and a
// friend calls once (Journey::onFriendCalls). Anything new starts the wait again. A parent can turn
// hints off in the parents' corner.
//
// On the scene object "Hints" with the children "Sparkle" and "Arrow" (inactive while not shown).
#include <set>

#include "core/m_ctrl.h"
#include "journey/hint_goal.h"

namespace vel {

class Journey;
class Transform;
class World;

class Hints : public MCtrl {
 public:
  static constexpr const char* kObjectName = "Hints";
  // The exit, by the name the level gives it; the way out once every friend is helped.
  static constexpr const char* kExitName = "spr_Exit";
  static constexpr float kSparkleAfter = 10;
  static constexpr float kArrowAfter = 20;
  static constexpr float kGoalRefresh = 0.25f;  // seconds between looks at the level's friends

  static Hints* AddTo(World& world, Journey& journey);

  float Idle() const { return idle_; }
  const HintGoal& Goal() const { return goal_; }
  bool SparkleShown() const;
  bool ArrowShown() const;

  void OnFrame() override;

 private:
  bool SomethingNew();
  void FindGoal();
  void Show(bool sparkle, bool arrow);
  void PlaceSparkle();
  void PlaceArrow();

  Ref<Journey> journey_;
  Ref<GameObject> sparkle_, arrow_;
  HintGoal goal_;
  Ref<GameObject> goalRef_;
  float idle_ = 0;
  float sinceGoal_ = kGoalRefresh;
  int helpCount_ = 0;
  const Transform* carried_ = nullptr;
  std::set<int> met_;
  bool called_ = false;
  bool sparkleLogged_ = false, arrowLogged_ = false;
};

}  // namespace vel
