#include "camera/play_setup.h"

#include <algorithm>

#include "camera/screen_layout.h"
#include "core/audio_control.h"
#include "core/m_ctrl.h"
#include "friends/character_settings.h"
#include "friends/health_handler.h"
#include "friends/score_handler.h"
#include "input/mobile_joystick.h"
#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"

namespace vel {
namespace {

constexpr float kUprightViewWidth = 20;  // world units across an upright window
constexpr float kHudMinPadding = 0.3f;
// The hills stand on the view's bottom edge (the level's bottom), the near ones in front and lower.
constexpr float kHillsFarHeight = 9, kHillsFarLift = 5;
constexpr float kHillsNearHeight = 7.5f, kHillsNearLift = 5;

}  // namespace

void PlaySetup::Fields(FieldTable<PlaySetup>& t) {
  t.Add("player", &PlaySetup::player);
  t.Add("joystick", &PlaySetup::joystick);
  t.Add("health", &PlaySetup::health);
  t.Add("score", &PlaySetup::score);
  t.Add("startMarker", &PlaySetup::startMarker);
}

void PlaySetup::OnCreate() {
  MCtrl::f_camera = GetComponent<Camera>();
  if (Camera* cam = MCtrl::f_camera.Get()) sceneOrthographicSize_ = cam->orthographicSize;
  if (!MCtrl::f_camera) Log::Warning("PlaySetup on \"" + name() + "\": no Camera on the same object");
  MCtrl::playerChSet = player.Get();
  MCtrl::mobileJoystick = joystick.Get();
  if (CharacterSettings* p = player.Get()) MCtrl::playerStartPos = p->transform()->LocalPosition();
}

// At the first frame every panel has found its text view, so the counters can show their values.
void PlaySetup::OnFirstFrame() {
  if (HealthHandler* h = health.Get()) h->Init(100);
  if (ScoreHandler* s = score.Get()) s->Init(0);
  CharacterSettings* p = player.Get();
  if (p && world()) {
    if (GameObject* marker = world()->Find(startMarker)) {
      Vector3 at = marker->transform()->Position();
      p->transform()->SetPosition({at.x, at.y, p->transform()->Position().z});  // keeps its drawing depth
      MCtrl::playerStartPos = p->transform()->LocalPosition();
    }
  }
  LayOut();
  if (AudioControl* audio = MCtrl::audCrl.Get()) audio->PlayLastMusic();
}

void PlaySetup::OnFrame() {
  if (Screen::Width() != laidOutWidth_ || Screen::Height() != laidOutHeight_) LayOut();
}

void PlaySetup::LayOut() {
  laidOutWidth_ = Screen::Width();
  laidOutHeight_ = Screen::Height();
  if (Camera* cam = MCtrl::f_camera.Get()) {
    const float aspect = cam->Aspect();
    // Upright windows would show only a few steps around the player: widen the view instead.
    cam->orthographicSize = sceneOrthographicSize_;
    if (aspect > 0 && aspect < 1)
      cam->orthographicSize = std::max(sceneOrthographicSize_, kUprightViewWidth / aspect / 2);
    MCtrl::ScreenHeight = 2 * cam->orthographicSize;
    MCtrl::ScreenHeightUnSafe = MCtrl::ScreenHeight;
    MCtrl::ScreenWidth = MCtrl::ScreenHeight * aspect;
    MCtrl::padding = MCtrl::ScreenHeight * 0.01f;
    const Vector2 view{MCtrl::ScreenWidth, MCtrl::ScreenHeight};
    Transform* camTr = cam->transform();
    LayOutHud(camTr->Find("GameMenu"), view, std::max(MCtrl::padding, kHudMinPadding));
    const float slack = 1.04f;  // a little past the edges, so no seam shows at odd sizes
    CoverView(camTr->Find("Background"), view, view.x * slack, view.y * slack, -view.y * (slack - 1) / 2);
    CoverView(camTr->Find("HillsFar"), view, view.x * slack, kHillsFarHeight, kHillsFarLift);
    CoverView(camTr->Find("HillsNear"), view, view.x * slack, kHillsNearHeight, kHillsNearLift);
  }
  if (MobileJoystick* j = joystick.Get())
    j->InitOnOrient(Screen::Orientation() == ScreenOrientation::Portrait);
}

}  // namespace vel
