#pragma once
// The game camera: at creation it wires the game up (shared state, texts, colours, the menu, the HUD
// counters, the player), lays the screen out for the device's orientation and lays it out again when
// the device turns; each physics step it follows the player inside the level's bounds, scrolls the
// background against its motion and flies the HUD's sky star over to the marker and back.
#include <string>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"
#include "platform/core/input.h"
#include "platform/core/sequence.h"

namespace vel {

class SlicedSprite;
class TileMap;

class FollowCamera : public MCtrl {
 public:
  Ref<Transform> target;     // the player (it carries the player's CharacterSettings)
  bool useMainMenu = false;  // the title menu at the first start of the game in this process
  // Friends hand over keys without being carried and keep gravity off when thrown.
  bool isDebugMode = false;
  float cameraShiftYcoef = 0.3f;  // replaced by the layout
  // The marker of the zone in which the sky star moves over to it. Unset: the level's "vifliem_star",
  // looked up when the level's bounds arrive (a level from a bundle is not there when the scene loads).
  Ref<GameObject> svetaChetaObj;

  static void Fields(FieldTable<FollowCamera>& t);

  // Shows or hides the inventory slot's frame.
  void ShowInventory(bool value);
  // Records the level's bounds (the level loader calls it once the tile map is in place).
  void SetTileMapRect(TileMap* tileMap);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  // Read back by tests and the dump.
  Rect RectTileMap() const { return rectTileMap; }
  float CamPosX() const { return camPosX; }
  float CamPosY() const { return camPosY; }
  float NoFollowWidth() const { return noFollowWidth; }
  float CameraShiftYcoef() const { return cameraShiftYcoef; }
  float BgdWidth() const { return bgdWidth; }
  float BgdCoeff() const { return bgdCoeff; }
  bool IsInSvSheta() const { return isInSvSheta; }
  bool IsCompleteSkyStarMove() const { return isCompleteSkyStarMove; }
  bool IsLayoutPending() const { return InitCo != 0; }
  int LayoutCount() const { return layoutCount_; }

 private:
  void FindHud();
  void ResizeOnOrient(bool isForce);
  Sequence InitIE(bool isPortrait, bool isForce);
  void InitScr(bool isPortrait);
  void FitBackground();
  void UpdateCamPos(bool isForce);
  void BackgrdFollowUpdate();
  void SkyStarStep();
  void SkyStarLaneStep(Transform* star);

  Rect rectTileMap{0, 0, 0, 0};
  float camPosX = 0, camPosY = 0;
  float noFollowWidth = 0;
  float bgdWidth = 0, bgdCoeff = 0;
  Ref<Transform> bgdTrf, skyStarTrf, heartPanelTrf, scorePanelTrf;
  Ref<SlicedSprite> inventorySpr;
  DeviceOrientation orientationLast = DeviceOrientation::Unknown;
  SequenceHandle InitCo = 0;
  bool isInSvSheta = false, isCompleteSkyStarMove = false;
  int layoutCount_ = 0;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;  // the screen's pixels at the last layout
  // The sky star's local height in its corner, and in the lane below the HUD panels it flies along.
  float skyStarCornerY_ = 0, skyStarLaneY_ = 0;
};

}  // namespace vel
