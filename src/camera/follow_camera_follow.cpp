// The camera's physics step: following the player inside the level, the parallax background and the
// sky star's flight to the marker and back.
#include <cmath>

#include "camera/follow_camera.h"
#include "camera/screen_fit.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace vel {
namespace {

constexpr float kCameraZ = -50;
constexpr float kSkyStarFlightSeconds = 3;

}  // namespace

void FollowCamera::OnPhysicsStep() {
  UpdateCamPos(false);
  SkyStarStep();
}

void FollowCamera::UpdateCamPos(bool isForce) {
  ResizeOnOrient(isForce);
  Transform* t = target.Get();
  if (!t || !(rectTileMap.width > 0)) return;
  const Vector3 player = t->Position();
  camPosX =
      FollowX(camPosX, player.x, transform()->Position().x, noFollowWidth, MCtrl::ScreenWidth, rectTileMap);
  camPosY = FollowY(camPosY, player.y, MCtrl::ScreenHeight, cameraShiftYcoef, rectTileMap);
  transform()->SetPosition({camPosX, camPosY, kCameraZ});
  BackgrdFollowUpdate();
}

void FollowCamera::BackgrdFollowUpdate() {
  Transform* bg = bgdTrf.Get();
  if (!bg) return;
  const Vector3 at = bg->LocalPosition();
  bg->SetLocalPosition({bgdWidth * 0.5f - transform()->Position().x * bgdCoeff, at.y, at.z});
}

void FollowCamera::SkyStarStep() {
  Transform* star = skyStarTrf.Get();
  GameObject* marker = svetaChetaObj.Get();
  if (!star || !marker) return;
  const Vector3 cam = transform()->Position(), m = marker->transform()->Position();
  const float w = MCtrl::ScreenWidth, h = MCtrl::ScreenHeight, pad = MCtrl::padding;
  const bool inZone = m.x < cam.x + w * 0.5f && m.y < cam.y + h * 0.5f;
  if (inZone) {
    if (std::abs(star->Position().x - m.x) > pad * 5 && !isInSvSheta) {
      Tweens::Kill(star);
      Tweens::MoveX(star, m.x, kSkyStarFlightSeconds).OnComplete([this] { isCompleteSkyStarMove = true; });
      isInSvSheta = true;
    } else if (isCompleteSkyStarMove) {
      const Vector3 s = star->Position();
      star->SetPosition({m.x, s.y, s.z});  // stays above the marker while the camera moves
    }
    return;
  }
  isInSvSheta = false;
  isCompleteSkyStarMove = false;
  if (std::abs(star->LocalPosition().x - MCtrl::skyStarLocPosXdef) > pad) {
    // Started again every step while the star is away from its corner; one such tween runs at a time.
    Tweens::Kill(star);
    Tweens::MoveLocalX(star, MCtrl::skyStarLocPosXdef, kSkyStarFlightSeconds);
  }
}

}  // namespace vel
