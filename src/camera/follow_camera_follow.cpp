// The camera's physics step: following the player inside the level, the parallax background and the
// sky star's flight to the marker and back.
#include <algorithm>
#include <cmath>

#include "camera/follow_camera.h"
#include "camera/screen_fit.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace vel {
namespace {

constexpr float kCameraZ = -50;
constexpr float kSkyStarFlightSeconds = 3;
// Before it flies out the star drops from its corner into the lane below the HUD panels, and it
// rises back into the corner only once it is home, so it never passes over the panels' digits.
constexpr float kSkyStarDipSeconds = 0.25f;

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
  // The marker's zone ends where the marker leaves the view on the left too: past it the star comes
  // home instead of scrolling away with it.
  const bool inZone = m.x < cam.x + w * 0.5f && m.x > cam.x - w * 0.5f && m.y < cam.y + h * 0.5f;
  if (inZone) {
    if (std::abs(star->Position().x - m.x) > pad * 5 && !isInSvSheta) {
      Tweens::Kill(star);
      Tweens::MoveX(star, m.x, kSkyStarFlightSeconds).SetDelay(kSkyStarDipSeconds).OnComplete([this] {
        isCompleteSkyStarMove = true;
      });
      isInSvSheta = true;
    } else if (isCompleteSkyStarMove) {
      const Vector3 s = star->Position();
      star->SetPosition({m.x, s.y, s.z});  // stays above the marker while the camera moves
    }
  } else {
    isInSvSheta = false;
    isCompleteSkyStarMove = false;
    if (std::abs(star->LocalPosition().x - MCtrl::skyStarLocPosXdef) > pad) {
      // Started again every step while the star is away from its corner; one such tween runs at a time.
      Tweens::Kill(star);
      Tweens::MoveLocalX(star, MCtrl::skyStarLocPosXdef, kSkyStarFlightSeconds);
    }
  }
  SkyStarLaneStep(star);
}

// The star's height: down in the lane while it is out (or setting out), up in the corner once home.
void FollowCamera::SkyStarLaneStep(Transform* star) {
  const Vector3 at = star->LocalPosition();
  const bool home = !isInSvSheta && std::abs(at.x - MCtrl::skyStarLocPosXdef) <= MCtrl::padding;
  const float target = home ? skyStarCornerY_ : skyStarLaneY_;
  const float step = std::abs(skyStarCornerY_ - skyStarLaneY_) / kSkyStarDipSeconds * Time::FixedDeltaTime();
  const float y = at.y < target ? std::min(target, at.y + step) : std::max(target, at.y - step);
  if (y != at.y) star->SetLocalPosition({at.x, y, at.z});
}

}  // namespace vel
