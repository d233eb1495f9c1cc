#pragma once
// One friend's motion: a constant patrol speed along x (or y for flyers), gravity, bouncing off walls
// found by its side probes. It learns that it stands on something from trigger contacts, not rays.
// Meeting the player and other friends (greeting, carrying, throwing, unlocking) is in
// friends_character_controller_contacts.cpp and friends_character_controller_ops.cpp.
#include <vector>

#include "body/character_settings.h"
#include "body/motion_links.h"
#include "body/raycast_collider.h"
#include "core/m_ctrl.h"

namespace vel {

class FriendsCharacterController : public MCtrl {
 public:
  struct MovementDetails {
    bool isVertical = false;  // patrols along y instead of x
    float walkSpeed = 3;      // 0 makes a standing friend
    float runSpeed = 5;       // declared; the motion does not read it
    float terminalVelocityUp = -10;
    float terminalVelocityDown = -10;
    float skinSize = 0.001f;

    static void Fields(FieldTable<MovementDetails>& t) {
      t.Add("isVertical", &MovementDetails::isVertical);
      t.Add("walkSpeed", &MovementDetails::walkSpeed);
      t.Add("runSpeed", &MovementDetails::runSpeed);
      t.Add("terminalVelocityUp", &MovementDetails::terminalVelocityUp);
      t.Add("terminalVelocityDown", &MovementDetails::terminalVelocityDown);
      t.Add("skinSize", &MovementDetails::skinSize);
    }
  };

  static constexpr float maxFrameTime = 0.05f;

  // Editor-set.
  std::vector<RaycastCollider> sideColliders;
  int backgroundLayer = 0;
  int noPassLayer = 9;
  int ignoreLayer = 2;
  int climbLayer = 8;
  MovementDetails movement;
  bool isGravity = true;
  Ref<CharacterSettings> thisChSet;  // filled at creation from the same object

  static void Fields(FieldTable<FriendsCharacterController>& t);

  Vector3 Velocity() const { return velocity; }
  bool Pause() const { return _pause; }
  void SetPause(bool pause);
  void ReleaseFriend(int dirX);
  // The interactions stop a friend the player touches (a locked one waits).
  void StopMoving() { velocity = {0, 0, 0}; }
  int IsNoPassLR(float offset) const;
  int IsNoPassUD(float offset) const;
  bool IsNoPass(float offset) const;
  bool Grounded() const { return grounded; }
  bool WasThrow() const { return wasThrow; }
  float ThrowVelocity() const { return throwVelocity; }
  bool IsLocked() const { return thisChSet && thisChSet->isLocked; }
  bool IsKey() const { return thisChSet && thisChSet->isKey; }
  bool IsTopFeet() const { return thisChSet && thisChSet->isTopFeet; }
  const SpriteLook& Look() const { return look; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(BoxCollider* other) override;
  void OnContactStay(BoxCollider* other) override;
  void OnContactEnd(BoxCollider* other) override;

  // Into the inventory slot (a friend already there is thrown out first).
  void PickUpToInventory();
  // Out of the slot from the player's position, in the player's facing direction at `strangth`.
  void Throw(float strangth);
  // Collected into the score and out of play.
  void PickUpToScore();

  // Enables the contact log lines.
  void SetDebug(bool on) { isDebug = on; }

 private:
  uint32_t NoPassMask() const;
  bool WallTestRuns(int& counter) const;
  void AfterBounce(int& counter);
  void CheckLayer(int& layer, const char* field);
  void UnLockKey();
  void MeetPlayer(GameObject* player);
  static GameObject* PlayerRootOf(GameObject* other);
  void CheckKey();
  void TouchGround(BoxCollider* ground);

  Transform* _tr = nullptr;
  float frameTime = 0;
  Vector3 velocity{0.0f};
  SpriteLook look;
  bool isDebug = false;
  bool grounded = false;
  int directionX_OnEnter = -2;
  int directionY_OnEnter = -2;
  int notCheckNextFrame = -1;
  int notCheckNextFrameForY = -1;
  float throwVelocity = 0;
  bool wasThrow = false;
  bool isGravityLastState = false;
  bool _pause = false;
  float startReduceHealth = 0;
  bool warnedNoSlot_ = false;
  bool heldUp_ = false;  // this physics step, ground under its middle held it up
};

}  // namespace vel
