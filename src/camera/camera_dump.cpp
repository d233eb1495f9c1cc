/*
 * Gathers the follow camera's state, read through the shared references in MCtrl, into one JSON
 * object for the dump, without changing any of it.
 */
#include "camera/camera_dump.h"

#include "camera/follow_camera.h"
#include "core/m_ctrl.h"
#include "platform/core/transform.h"
#include "platform/video/camera.h"

namespace vel {

JsonValue CameraDump() {
  const FollowCamera* c = MCtrl::followCamera.Get();
  if (!c) return nullptr;
  const Rect r = c->RectTileMap();
  // The camera is looked up apart from the follow camera and may be absent; orthographicSize is
  // then written as 0 and the other entries are unaffected.
  const Camera* cam = MCtrl::f_camera.Get();
  return {{"rectTileMap", {r.x, r.y, r.width, r.height}},
          {"camPos", {c->CamPosX(), c->CamPosY()}},
          {"orthographicSize", cam ? cam->orthographicSize : 0.0f},
          {"cameraShiftYcoef", c->CameraShiftYcoef()},
          {"noFollowWidth", c->NoFollowWidth()},
          {"bgdWidth", c->BgdWidth()},
          {"bgdCoeff", c->BgdCoeff()},
          {"layouts", c->LayoutCount()},
          {"layoutPending", c->IsLayoutPending()},
          {"skyStarLocPosXdef", MCtrl::skyStarLocPosXdef},
          {"isInSvSheta", c->IsInSvSheta()},
          {"isCompleteSkyStarMove", c->IsCompleteSkyStarMove()}};
}

}  // namespace vel
