/*
 * Sets up the state the camera shares with the rest of the game, in three stages. Creation
 * publishes the camera, menu, HUD and player through MCtrl and binds the hooks other modules call;
 * the first frame starts the counters and places the player; the level's bounds come separately
 * through SetTileMapRect(). Until those bounds have a width, UpdateCamPos() does not move the
 * camera.
 */
#include "camera/follow_camera.h"

#include <cmath>
#include <vector>

#include "body/character_settings.h"
#include "body/motion_links.h"
#include "camera/screen_fit.h"
#include "core/audio_control.h"
#include "friends/camera_links.h"
#include "friends/health_handler.h"
#include "friends/score_handler.h"
#include "input/mobile_joystick.h"
#include "l10n/localization.h"
#include "menu/click_helper.h"
#include "menu/main_menu.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tiled/tile_map.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"

namespace vel {

void FollowCamera::Fields(FieldTable<FollowCamera>& t) {
  t.Add("target", &FollowCamera::target);
  t.Add("useMainMenu", &FollowCamera::useMainMenu);
  t.Add("isDebugMode", &FollowCamera::isDebugMode);
  t.Add("cameraShiftYcoef", &FollowCamera::cameraShiftYcoef);
  t.Add("svetaChetaObj", &FollowCamera::svetaChetaObj);
}

void FollowCamera::OnCreate() {
  // A camera on this object is preferred; otherwise the scene's main camera is used.
  Camera* own = GetComponent<Camera>();
  MCtrl::f_camera = own ? own : Camera::Main();
  MCtrl::followCamera = this;
  // Looks the camera up at each call instead of capturing `this`, so a later camera takes over and
  // without one the answer is false.
  MotionLinks::isCameraDebugMode = [] {
    FollowCamera* camera = MCtrl::followCamera.Get();
    return camera && camera->isDebugMode;
  };
  // Resolved at call time as well; without a camera the request is ignored.
  CameraLinks::showInventory = [](bool value) {
    if (FollowCamera* camera = MCtrl::followCamera.Get()) camera->ShowInventory(value);
  };
  Screen::SetFullScreen(true);  // the video layer keeps a window when the settings ask for one
  Localization::Init(false);
  MCtrl::blueColor = MCtrl::HexToColor("000080");
  MCtrl::defColor = MCtrl::HexToColor("#8482ff");
  MCtrl::overColor = MCtrl::HexToColor("#ff8000");
  MCtrl::selColor = {0, 1, 1, 1};

  MainMenu::joystickHint = [] {
    if (MobileJoystick* joystick = MCtrl::mobileJoystick.Get()) joystick->DemoAnim();
  };
  Transform* menuTr = transform()->Find("MainMenu");
  MCtrl::mainMenu = menuTr ? menuTr->gameObject()->GetComponent<MainMenu>() : nullptr;
  // Init() has to come before the Show() further down.
  if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->Init();
  // The title menu opens only if this camera wants it and no game has started yet in this process.
  // Every later scene goes straight to the last music.
  if (!useMainMenu || MCtrl::isGameStart) {
    if (AudioControl* audio = MCtrl::audCrl.Get()) audio->PlayLastMusic();
  } else if (MainMenu* menu = MCtrl::mainMenu.Get()) {
    menu->Show(false);
  }
  // Set only after the test above, which needs the value from before this scene.
  MCtrl::isGameStart = true;

  if (world())
    if (GameObject* debugBackground = world()->Find("DebugBackGrd")) world()->Destroy(debugBackground);
  FindHud();
  MCtrl::mobileJoystick = GetComponentInChildren<MobileJoystick>(true);

  if (Transform* t = target.Get()) {
    camPosX = t->Position().x;
    MCtrl::playerChSet = t->gameObject()->GetComponent<CharacterSettings>();
    MCtrl::playerStartPos = t->LocalPosition();
    // Starts the view above the player by a share of the screen height: player y 2, height 10 and
    // a coefficient of 0.3 give 5.
    camPosY = t->Position().y + MCtrl::ScreenHeight * cameraShiftYcoef;
  } else {
    Log::Warning("FollowCamera on \"" + name() + "\": no target; the camera follows nobody");
  }
  // Forces the layout. With the bounds still empty, the call returns before it moves the camera.
  UpdateCamPos(true);
}

// Looks up the HUD parts by path below the camera. A missing part leaves its reference null, and
// all missing paths are gathered into a single warning.
void FollowCamera::FindHud() {
  Transform* self = transform();
  std::vector<std::string> missing;
  auto find = [&](const char* path) {
    Transform* t = self->Find(path);
    if (!t) missing.push_back(path);
    return t;
  };
  bgdTrf = find("GameMenu/BackGrd");
  skyStarTrf = find("GameMenu/SkyStar");
  MCtrl::inventoryTrf = find("GameMenu/Inventory");
  // Null when the slot is missing or has no sliced sprite; ShowInventory() then does nothing.
  inventorySpr =
      MCtrl::inventoryTrf ? MCtrl::inventoryTrf->gameObject()->GetComponent<SlicedSprite>() : nullptr;
  scorePanelTrf = find("GameMenu/ScorePanel");
  heartPanelTrf = find("GameMenu/HeartPanel");
  // A click on either panel opens the menu as a pause menu.
  for (Transform* panel : {scorePanelTrf.Get(), heartPanelTrf.Get()})
    if (panel && !panel->gameObject()->GetComponent<ClickHelper>())
      panel->gameObject()->AddComponent<ClickHelper>();
  if (missing.empty()) return;
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "\"" : ", \"") + m + "\"";
  Log::Warning("FollowCamera on \"" + name() + "\": no " + list +
               " among the camera's children; laid out without");
}

void FollowCamera::OnFirstFrame() {
  ShowInventory(false);
  // The counters start here: at creation their panels have not found their text views yet (children
  // are created after their parent), and the counters would keep the last scene's values.
  if (Transform* score = scorePanelTrf.Get())
    if (auto* handler = score->gameObject()->GetComponentInChildren<ScoreHandler>(true)) handler->Init(0);
  if (Transform* heart = heartPanelTrf.Get())
    if (auto* handler = heart->gameObject()->GetComponentInChildren<HealthHandler>(true)) handler->Init(100);
  if (Transform* t = target.Get()) {
    // Read first for its z, which the move below keeps: a player at (0, 0, -1) and a start object
    // at (5, 3, 0) give (5, 3, -1).
    MCtrl::playerStartPos = t->LocalPosition();
    if (GameObject* start = world() ? world()->Find("PosForStart") : nullptr) {
      const Vector3 at = start->transform()->LocalPosition();
      t->SetLocalPosition({at.x, at.y, MCtrl::playerStartPos.z});
    }
    // Read again so that the shared start position is the one after the move.
    MCtrl::playerStartPos = t->LocalPosition();
  }
  // The star's resting x, to which SkyStarStep() flies it back once the marker is out of the zone.
  if (Transform* star = skyStarTrf.Get()) MCtrl::skyStarLocPosXdef = star->LocalPosition().x;
}

// Switches only the frame sprite; the inventory object itself stays active.
void FollowCamera::ShowInventory(bool value) {
  if (SlicedSprite* frame = inventorySpr.Get()) frame->SetEnabled(value);
}

void FollowCamera::SetTileMapRect(TileMap* tileMap) {
  // A null map keeps the previous bounds.
  if (!tileMap) return;
  const Vector3 at = tileMap->Position();
  rectTileMap = TileMapBounds(MCtrl::unitsPerTarget, tileMap->partitionSizeX, tileMap->partitionSizeY,
                              tileMap->Width(), tileMap->Height(), {at.x, at.y});
  // The bounds read a partition as one tile's size; other sizes give a level of the wrong size.
  const float tile = tileMap->TileSize().x, partition = MCtrl::unitsPerTarget * tileMap->partitionSizeX;
  // An empty map is left to the next check. The 1e-4 tolerance absorbs float rounding: at 0.01
  // units per target, a partition of 32 stands for tiles 0.32 units wide.
  if (tileMap->Width() > 0 && std::abs(tile - partition) > 1e-4f)
    Log::Warning(tileMap->map + ": partition size " + std::to_string(tileMap->partitionSizeX) +
                 " makes level bounds for tiles of " + std::to_string(partition) +
                 " units, but its tiles are " + std::to_string(tile) + " units wide");
  // Written as "not greater than 0" so that a NaN size is caught as well.
  if (!(rectTileMap.width > 0) || !(rectTileMap.height > 0))
    Log::Warning(tileMap->map + ": an empty tile map gives the camera no level bounds");
  else if (rectTileMap.width < MCtrl::ScreenWidth || rectTileMap.height < MCtrl::ScreenHeight)
    Log::Warning(tileMap->map + ": the level (" + std::to_string(rectTileMap.width) + " x " +
                 std::to_string(rectTileMap.height) + " units) is smaller than the view (" +
                 std::to_string(MCtrl::ScreenWidth) + " x " + std::to_string(MCtrl::ScreenHeight) +
                 "); the camera stays where it is along that side");
  FitBackground();
  // A marker that is already set is kept; the lookup only fills an empty reference.
  if (!svetaChetaObj && world()) svetaChetaObj = world()->Find("vifliem_star");
  GameObject* friends = world() ? world()->Find("Friends") : nullptr;
  // Assigned also when nothing is found, so that no reference to an earlier level's object
  // remains.
  MCtrl::FriendsTrf = friends ? friends->transform() : nullptr;
  if (!friends)
    Log::Warning(tileMap->map + ": no \"Friends\" object in the level; thrown friends land at the top");
}

}  // namespace vel
