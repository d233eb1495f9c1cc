#include "camera/play_setup.h"

#include "core/audio_control.h"
#include "core/m_ctrl.h"
#include "friends/character_settings.h"
#include "friends/health_handler.h"
#include "friends/score_handler.h"
#include "input/mobile_joystick.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"

namespace vel {

void PlaySetup::Fields(FieldTable<PlaySetup>& t) {
  t.Add("player", &PlaySetup::player);
  t.Add("joystick", &PlaySetup::joystick);
  t.Add("health", &PlaySetup::health);
  t.Add("score", &PlaySetup::score);
  t.Add("startMarker", &PlaySetup::startMarker);
}

void PlaySetup::OnCreate() {
  MCtrl::f_camera = GetComponent<Camera>();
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
    MCtrl::ScreenHeight = 2 * cam->orthographicSize;
    MCtrl::ScreenHeightUnSafe = MCtrl::ScreenHeight;
    MCtrl::ScreenWidth = MCtrl::ScreenHeight * cam->Aspect();
    MCtrl::padding = MCtrl::ScreenHeight * 0.01f;
  }
  if (MobileJoystick* j = joystick.Get()) j->InitOnOrient(Screen::Orientation() == ScreenOrientation::Portrait);
}

}  // namespace vel
