// The screen set-up: the view's size for the orientation, the metrics, the HUD and the background.
#include <algorithm>

#include "camera/follow_camera.h"
#include "camera/screen_fit.h"
#include "input/mobile_joystick.h"
#include "menu/main_menu.h"
#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

constexpr int kMaxFramesForAspect = 500;
// The background reaches this much past the view's edges, so no seam shows at odd sizes.
constexpr float kBackgroundSlack = 1.02f;

float AspectNow() {
  Camera* cam = MCtrl::f_camera.Get();
  return cam ? cam->Aspect() : static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

void PlaceLocal(Transform* t, Vector2 at) {
  if (!t) return;
  const Vector3 was = t->LocalPosition();
  t->SetLocalPosition({at.x, at.y, was.z});
}

// The size of a box collider in its object's parent's units, (0, 0) without one.
Vector2 ColliderSize(Transform* t) {
  const BoxCollider* box = t ? t->gameObject()->GetComponent<BoxCollider>() : nullptr;
  if (!box) return {0, 0};
  const Vector3 s = t->LocalScale();
  return {box->size.x * s.x, box->size.y * s.y};
}

Vector2 SpriteSize(Transform* t) {
  const Sprite* sprite = t ? t->gameObject()->GetComponent<Sprite>() : nullptr;
  if (!sprite) return {0, 0};
  const Rect b = sprite->LocalBounds();
  const Vector3 k = sprite->GetScale() * t->LocalScale();
  return {b.width * std::abs(k.x), b.height * std::abs(k.y)};
}

}  // namespace

void FollowCamera::ResizeOnOrient(bool isForce) {
  DeviceOrientation o = Screen::Device();
  if (o == DeviceOrientation::Unknown)
    o = AspectNow() < 1 ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
  const bool startsLayout = o == DeviceOrientation::Portrait || o == DeviceOrientation::LandscapeLeft;
  // A desktop window can change its shape without turning; that lays the screen out again as well.
  const bool reshaped = Screen::Device() == DeviceOrientation::Unknown && !InitCo &&
                        (Screen::Width() != laidOutWidth_ || Screen::Height() != laidOutHeight_);
  if (!isForce && !reshaped && (o == orientationLast || !startsLayout)) return;
  orientationLast = o;
  if (InitCo) StopSequence(InitCo);
  InitCo = 0;
  const SequenceHandle started = StartSequence(InitIE(o == DeviceOrientation::Portrait, isForce));
  // A forced layout has run and ended inside the call above.
  if (!isForce) InitCo = started;
}

Sequence FollowCamera::InitIE(bool isPortrait, bool isForce) {
  if (isForce) {
    InitScr(isPortrait);
    co_return;
  }
  auto agrees = [isPortrait] { return isPortrait ? AspectNow() < 1 : AspectNow() > 1; };
  for (int frame = 0; frame < kMaxFramesForAspect; ++frame) {
    if (agrees()) {
      co_await NextFrame();
      break;
    }
    co_await NextFrame();
  }
  InitCo = 0;
  InitScr(isPortrait);
}

void FollowCamera::InitScr(bool isPortrait) {
  ++layoutCount_;
  laidOutWidth_ = Screen::Width();
  laidOutHeight_ = Screen::Height();
  const float aspect = AspectNow();
  const ScreenFit fit = FitForScreen(isPortrait, aspect);
  if (Camera* cam = MCtrl::f_camera.Get()) cam->orthographicSize = fit.orthographicSize;
  cameraShiftYcoef = fit.cameraShiftYcoef;
  if (MobileJoystick* joystick = MCtrl::mobileJoystick.Get()) joystick->InitOnOrient(isPortrait);

  const ScreenMetrics m = MetricsFor(fit.orthographicSize, aspect);
  MCtrl::ScreenHeight = MCtrl::ScreenHeightUnSafe = m.height;
  MCtrl::ScreenWidth = m.width;
  MCtrl::padding = m.padding;
  noFollowWidth = m.noFollowWidth;

  const HudPlaces places =
      PlaceHud(m, aspect, ColliderSize(MCtrl::inventoryTrf.Get()), SpriteSize(skyStarTrf.Get()));
  PlaceLocal(heartPanelTrf.Get(), places.heart);
  PlaceLocal(scorePanelTrf.Get(), places.score);
  PlaceLocal(MCtrl::inventoryTrf.Get(), places.inventory);
  PlaceLocal(skyStarTrf.Get(), places.skyStar);
  if (Transform* star = skyStarTrf.Get()) MCtrl::skyStarLocPosXdef = star->LocalPosition().x;
  // The lane: the star's top a padding below the lowest bottom edge of the panels (their click boxes
  // cover their pictures and digits).
  skyStarCornerY_ = places.skyStar.y;
  float panelsBottom = places.skyStar.y - SpriteSize(skyStarTrf.Get()).y * 0.5f;
  for (Transform* panel : {heartPanelTrf.Get(), scorePanelTrf.Get()}) {
    const BoxCollider* box = panel ? panel->gameObject()->GetComponent<BoxCollider>() : nullptr;
    if (box)
      panelsBottom = std::min(panelsBottom, panel->LocalPosition().y + box->center.y - box->size.y * 0.5f);
  }
  skyStarLaneY_ = panelsBottom - MCtrl::padding - SpriteSize(skyStarTrf.Get()).y * 0.5f;
  FitBackground();
  if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->ResizeScene();
}

// The background's box (its collider) is one period of pictures that repeat side by side. It is
// scaled to be at least as wide and as high as the view and stands on the view's bottom edge; its
// width then sets the parallax factor.
void FollowCamera::FitBackground() {
  Transform* bg = bgdTrf.Get();
  const BoxCollider* box = bg ? bg->gameObject()->GetComponent<BoxCollider>() : nullptr;
  if (!box || !(box->size.x > 0) || !(box->size.y > 0) || !(MCtrl::ScreenHeight > 0)) return;
  const float k =
      std::max(MCtrl::ScreenWidth / box->size.x, MCtrl::ScreenHeight / box->size.y) * kBackgroundSlack;
  const Vector3 was = bg->LocalScale();
  bg->SetLocalScale({k, k, was.z});
  const float bottom = (box->center.y - box->size.y * 0.5f) * k;
  const float slack = MCtrl::ScreenHeight * (kBackgroundSlack - 1) * 0.5f;
  const Vector3 at = bg->LocalPosition();
  bg->SetLocalPosition({at.x, -MCtrl::ScreenHeight * 0.5f - slack - bottom, at.z});
  bgdWidth = box->size.x * k;
  bgdCoeff = rectTileMap.width > 0 ? bgdWidth / rectTileMap.width : 0;
  if (rectTileMap.width > 0) BackgrdFollowUpdate();
}

}  // namespace vel
