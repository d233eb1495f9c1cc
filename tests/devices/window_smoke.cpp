// A real window under an X server (run through xvfb-run): real X input events (XTest) reach the game as
// InputEvents, and a screenshot of the window is not blank.
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/devices/event_pump.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_pass.h"
#include "platform/video/camera.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"

namespace vel {
namespace {

// XTest through dlopen, so the test needs only the runtime libraries.
struct FakeX {
  // A library that cannot be loaded leaves a null handle; the constructor then stops early and
  // Ready() reports it.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  using OpenDisplay = void* (*)(const char*);
  using Flush = int (*)(void*);
  using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
  using Motion = int (*)(void*, int, int, int, unsigned long);
  using Button = int (*)(void*, unsigned, int, unsigned long);
  using Key = int (*)(void*, unsigned, int, unsigned long);
  void* display = nullptr;
  Flush flush = nullptr;
  KeysymToKeycode keycode = nullptr;
  Motion motion = nullptr;
  Button button = nullptr;
  Key key = nullptr;

  FakeX() {
    if (!x11 || !xtst) return;
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    keycode = reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode"));
    motion = reinterpret_cast<Motion>(dlsym(xtst, "XTestFakeMotionEvent"));
    button = reinterpret_cast<Button>(dlsym(xtst, "XTestFakeButtonEvent"));
    key = reinterpret_cast<Key>(dlsym(xtst, "XTestFakeKeyEvent"));
    // This is a connection of its own, apart from SDL's, so the events travel through the X server
    // as a device's would. A null name means the display in DISPLAY.
    if (open) display = open(nullptr);
  }
  // Must be true before MoveTo, Click or Press is called, since they use these pointers unchecked.
  bool Ready() const { return display && flush && keycode && motion && button && key; }
  // The -1 keeps the pointer on its current screen and the last 0 asks for no delay. Xlib buffers
  // requests, so without the flush the event could sit unsent while the frames run.
  void MoveTo(int x, int y) { motion(display, -1, x, y, 0), flush(display); }
  void Click(bool down) { button(display, 1, down, 0), flush(display); }
  void Press(unsigned long keysym, bool down) {
    // XTest wants a keycode, which depends on the server's keyboard map, so the keysym is looked
    // up for each event.
    key(display, keycode(display, keysym), down, 0), flush(display);
  }
};

constexpr unsigned long kXkSpace = 0x20;

class Painter : public Component {
 public:
  void OnGui() override {
    GuiStyle s = GuiSkin::Box();
    s.fontSize = 40;
    Gui::Box({40, 40, 300, 120}, "Velmira", s);
  }
};

// The flags only ever go from false to true, so a press or release seen in a single frame is still
// there when the test looks several frames later.
class Watcher : public Component {
 public:
  bool sawMouseDown = false, sawMouseUp = false, sawSpaceDown = false, sawSpaceUp = false;
  Vector2 mouse{-1, -1};
  void OnFrame() override {
    sawMouseDown |= Input::GetMouseButtonDown(0);
    sawMouseUp |= Input::GetMouseButtonUp(0);
    sawSpaceDown |= Input::GetKeyDown(KeyCode::Space);
    sawSpaceUp |= Input::GetKeyUp(KeyCode::Space);
    mouse = Input::MousePosition();
  }
};

TEST(WindowSmoke, RealEventsArriveAndTheWindowShowsSomething) {
  // The console's font is the one the game ships.
  ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  // Set before SDL_Init, which picks the driver; the 1 overrides a value already in the
  // environment, such as a dummy driver that XTest could not reach.
  SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  ASSERT_TRUE(Video::Open({.width = 640, .height = 480, .headless = false, .fullScreen = false}));
  SDL_Window* window = VideoNative::Window();
  ASSERT_NE(window, nullptr);

  World world;
  GameObject* cam = world.CreateObject("Camera");
  cam->transform()->SetPosition({0, 0, -50});
  Camera* camera = cam->AddComponent<Camera>();
  // A green of 0.5 comes out as 127 or 128 in a byte, inside the 111 to 139 that the pixel count
  // accepts.
  camera->backgroundColor = {0, 0.5f, 0, 1};
  world.CreateObject("Painter")->AddComponent<Painter>();
  auto* watch = world.CreateObject("Watcher")->AddComponent<Watcher>();
  EventPump pump;
  pump.Attach(world);
  Video::Attach(world);
  GuiPass gui(world, VideoNative::Renderer());

  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      world.Step(1.0f / 60.0f);
      // World time advances by a fixed step whatever the clock says; the delay gives the X server
      // real time to deliver events, at least 50 ms for five frames.
      SDL_Delay(10);
    }
  };
  SDL_RaiseWindow(window);
  frames(30);

  FakeX x;
  ASSERT_TRUE(x.Ready()) << "XTest is not available";
  int wx = 0, wy = 0;
  // XTest moves the pointer in screen coordinates, so the window's own position is added to reach
  // a point inside it.
  SDL_GetWindowPosition(window, &wx, &wy);
  x.MoveTo(wx + 100, wy + 80);
  frames(10);
  // Keys go to the window with the input focus, and a bare X server has no window manager to hand
  // it over.
  SDL_SetWindowInputFocus(window);
  frames(5);
  EXPECT_NEAR(watch->mouse.x, 100, 1.5f);
  // X counts y from the top, the game from the bottom: 80 down is 400 up.
  EXPECT_NEAR(watch->mouse.y, 480 - 80, 1.5f);  // bottom-left origin

  x.Click(true);
  // Frames run between press and release so that the game sees the button held and not both
  // changes at once.
  frames(5);
  x.Click(false);
  frames(5);
  EXPECT_TRUE(watch->sawMouseDown);
  EXPECT_TRUE(watch->sawMouseUp);

  x.Press(kXkSpace, true);
  frames(5);
  x.Press(kXkSpace, false);
  frames(5);
  EXPECT_TRUE(watch->sawSpaceDown);
  EXPECT_TRUE(watch->sawSpaceUp);

  // The screenshot: the camera's green, the GUI's dark box and its letters.
  std::string path = (std::filesystem::temp_directory_path() / "velmira_window_smoke.png").string();
  Video::RequestScreenshot(path);
  // The request is carried out by a frame, so one must run before the file is read.
  frames(1);
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  // Whatever format the PNG loads in, this gives four bytes per pixel in the order red, green,
  // blue, alpha, as the loop below expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 640);
  EXPECT_EQ(rgba->h, 480);
  std::set<uint32_t> colours;
  int green = 0;
  for (int y = 0; y < rgba->h; ++y)
    for (int px = 0; px < rgba->w; ++px) {
      // Rows are pitch bytes apart, which may be more than width times 4.
      const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + px * 4;
      colours.insert(p[0] | p[1] << 8 | p[2] << 16);
      green += (p[0] < 10 && p[1] > 110 && p[1] < 140 && p[2] < 10) ? 1 : 0;
    }
  SDL_FreeSurface(rgba);
  std::filesystem::remove(path);
  // More than 153600 of the 307200 pixels must be background.
  EXPECT_GT(green, 640 * 480 / 2);  // the background, outside the box
  // A blank window would have a single colour; the blended edges of the letters supply many
  // shades.
  EXPECT_GT(colours.size(), 10u);   // the box and anti-aliased letters over it

  Video::Close();
  SDL_Quit();  // lets SDL's D-Bus connection go too
}

}  // namespace
}  // namespace vel
