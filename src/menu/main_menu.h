#pragma once
// The title menu on the scene object "MainMenu" (a child of the game camera), shown over the running
// level: the title with start (or continue), about and exit; the about screen with the maker's logo;
// the loading screen whose text scrolls between two masks. The game is paused exactly while the menu
// object is active. On the title screen snowflakes fall and the level's characters parade across.
//
// Scene content it looks up: the children "mBgd" (a sliced sprite, the background), "BrellinLogo"
// (a sprite with a disabled box collider) and "Demo" with "toy" (the snowflake the snowfall copies),
// and anywhere in the scene "PosToContiniueAfterEnd", where a continued game resumes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/m_ctrl.h"
#include "platform/core/field_table.h"
#include "platform/core/sequence.h"
#include "platform/tween/tween.h"

namespace vel {

class BoxCollider;
class BtnHelper;
class IBrellinText;
class MenuKeys;
class ParentsCorner;
class SlicedSprite;
class Sprite;
class ViewMask;

enum class ScreenType : int32_t { Main = 0, About = 1, Loading = 2 };

class MainMenu : public MCtrl {
 public:
  static constexpr const char* kResumePlaceName = "PosToContiniueAfterEnd";
  static constexpr float kScrollSeconds = 20;
  // Plays the joystick's hint animation when the menu gives way to play. The screen set-up wires it
  // (the joystick sits above the menu, which it opens).
  static inline std::function<void()> joystickHint;

  Ref<BtnHelper> btnStartScrt, btnAboutScrt, btnExitScrt;
  Ref<BtnHelper> btnBackScrt;               // while the about screen exists
  Ref<BtnHelper> btnGoScrt;                 // while the loading screen exists
  std::vector<Ref<BtnHelper>> menuButtons;  // start, about, exit
  Ref<SlicedSprite> bgrdSpr;
  Ref<Sprite> brellinSpr;
  Ref<BoxCollider> bc;
  // Text views live on their own objects; these read as null once those are destroyed.
  Ref<GameObject> menuTitleTextObj, aboutTextObj, loadingTextObj, brellinTextObj;
  bool isContinueMode = false;  // shown during play: start then continues the game
  std::array<Ref<ViewMask>, 2> masks;
  ScreenType screenType = ScreenType::Main;
  Ref<Transform> loadingScrTrf, aboutScrTrf;
  // Pale sheets behind the dark blue texts of the about and loading screens, so that they read on
  // the night sky ("AboutPlate", "LoadingPlate"; they go with their screen).
  Ref<SlicedSprite> aboutPlate, loadingPlate;
  static constexpr const char* kPlateSprite = "text_plate";
  static constexpr float kPlateAlpha = 0.85f;
  // A dark ink edge round the menu's button labels: the light violet reads on the night sky and on
  // the pale snow of the background alike.
  static constexpr Color kLabelEdge{0.10f, 0.12f, 0.21f, 1};
  static void EdgeLabel(BtnHelper* btn);
  // The decorations of the title screen.
  Ref<Transform> demoTrf, demoToyTrf;
  // The keyboard's and gamepad's way through the screens, and the grown-ups' corner.
  Ref<MenuKeys> keys;
  Ref<ParentsCorner> parentsCorner;
  // A touch area's least side, as a share of the screen's short side: a small finger's size.
  static constexpr float kMinTouchShare = 0.125f;
  static float MinTouchSide();
  SequenceHandle DemoCo = 0, SnowCo = 0, FriendsCo = 0;

  static void Fields(FieldTable<MainMenu>&) {}

  // Called once by the screen set-up: registers the menu, adds the background's collider, hides the
  // logo and builds the title screen.
  void Init();
  // Activates the menu object (which pauses the game), shows the title screen and plays the menu
  // music; in continue mode start reads "continue" and resumes play instead of loading.
  void Show(bool isContinue);
  // Deactivates the menu object (which resumes the game) and resumes the game music.
  void Hide();
  // Lays the menu out for the current screen metrics; on the title screen the decorations restart,
  // on the loading screen the text scrolls again from the start.
  void ResizeScene();
  // Android: the task goes to the background; elsewhere the application quits.
  static void QuitFromApp();

  // The text views (null when missing).
  IBrellinText* menuTitleTextM() const;
  IBrellinText* aboutTextM() const;
  IBrellinText* loadingTextM() const;
  IBrellinText* brellinTextM() const;

  // Steps of the flow, public for the scenes' tests.
  void StartClicked();
  void VisibleMenuScreen(bool isVisible);
  void VisibleAboutScreen();
  void BackToMain();
  void VisibleLoadingScreen();
  void GoToGame();
  void ResetAllBtn();
  void ResetOverBtn(const std::string& name);
  // The three title buttons share one label size, the largest at which the longest label fits, and
  // every menu button's touch area is at least a finger's size.
  void FitTitleButtons();
  void FitTouchAreas();
  // The screen shown (title or about) steps back behind the background while the grown-ups' gate
  // covers it, and comes back as it was.
  void SetScreenAside(bool aside);
  // The logo has a web page to open (the address is its setting; none: the logo is only a picture).
  bool LogoOpensSomething() const;
  void ResizeBgrd();
  void SetAboutScreen();
  void SetTitleTextPos();
  void DemoInit();
  void DemoStopAllCo();
  void DemoStop();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerOver() override;
  void OnPointerUp() override;

 private:
  // "<scene file>, object \"MainMenu\"" for warnings about missing content.
  std::string ContentWhere() const;
  void InitAllScreenComponents();
  void PlaceLoadingText();
  void BuildMasks();
  void PlaceLoadingPlate();
  Sequence DemoIe();
  Sequence SnowIe();
  Sequence FriendsIe();
  bool inited_ = false;
  bool demoWarned_ = false;
  Tween logoFade_;
  // The loading text's first scroll decides when the game starts; a resize starts another that only
  // moves the text (the one before it is no longer needed and is killed).
  Tween firstScroll_, lastScroll_;
  int scrollCount_ = 0;
  double firstScrollStart_ = 0;  // game seconds
};

}  // namespace vel
