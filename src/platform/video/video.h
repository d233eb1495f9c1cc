#pragma once
// The window (or, headless, an offscreen picture) and the frame's drawing: the scene through every
// camera, then whatever else the render phase adds (the GUI), then the picture is shown.
//   Video::Open({.width = 1280, .height = 720, .headless = true});
//   Video::Attach(world);           // draws in the render phase, shows at the end of the frame
//   ... world.Step(dt) ...
//   Video::SaveScreenshot("a.png");
#include <optional>
#include <string>

namespace vel {

class World;

// How a window draws. Auto: SDL's accelerated renderer with vertical sync where the GL driver is a
// hardware one; where it is a software one (or there is none) the CPU draws into the window's own
// surface, and the frames are paced to the display's rate here.
enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software", "accelerated" (as --renderer and VELMIRA_RENDERER name them); false if unknown.
bool RendererChoiceFromName(const std::string& name, RendererChoice& out);

struct VideoOptions {
  int width = 1280;
  int height = 720;
  bool headless = false;
  // Full screen or a window for this run (--fullscreen, --windowed); unset: the player's stored
  // choice (F11), else what the game asks (Screen::SetFullScreen).
  std::optional<bool> fullScreen;
  std::string title = "Velmira";
  // PNG of the window's icon, read through the resources; "" for none.
  std::string iconPath = "";
  RendererChoice renderer = RendererChoice::Auto;
  // The window's class (X11 WM_CLASS, the Wayland app id): the desktop id, so docks tie the window
  // to its launcher. "" leaves SDL's default. SDL_VIDEO_X11_WMCLASS in the environment stands over it.
  std::string appId = "";
};

class Video {
 public:
  // Headless: a software renderer into an offscreen surface. Otherwise an SDL window with an
  // accelerated renderer where the machine has one, software otherwise. False (with a warning) when
  // SDL cannot give either; the game then runs without pictures.
  static bool Open(const VideoOptions& options);
  // Why the last Open failed ("" after one that worked), and whether it reached a display at all (a
  // message box can be shown there).
  static const std::string& OpenError();
  static bool DisplayReached();
  // What draws the window: "software (window surface, paced to 60 Hz)", "opengl (vsync)", ...
  static const std::string& RendererDescription();
  // The window's title (the game sets it once its language is known).
  static void SetTitle(const std::string& title);
  static void Close();
  static bool IsOpen();
  static bool Headless();

  // Hooks drawing on the world's render phase and showing on its end of frame.
  static void Attach(World& world);
  static void Detach();
  // What the hooks do, for callers that drive frames themselves.
  static void DrawScene(World& world);
  static void Present();

  // Writes the current picture as PNG; false (with a warning) when it cannot.
  static bool SaveScreenshot(const std::string& path);
  // Writes a screenshot once the current frame is drawn (F12); "" picks a new name in the user's
  // pictures folder (see ScreenshotPath).
  static void RequestScreenshot(const std::string& path = "");

  // Full screen or not for this run, not stored. What the game asks through Screen::SetFullScreen
  // holds only while neither this, nor the command line, nor a stored choice says.
  static void SetFullScreen(bool fullScreen);
  // The player's choice (F11, Alt+Enter, the settings screen): applied and stored under
  // "video_fullscreen", so the next start opens the same way.
  static void ChooseFullScreen(bool fullScreen);
  static void ToggleFullScreen();
  static bool IsFullScreen();
  // The stored choice: true for full screen.
  static bool StoredFullScreen();

  // The smallest window the layout still fits in, in window units.
  static constexpr int kMinWindowSide = 320;

  // Size of the picture in pixels; Screen::SetSize follows it.
  static int Width();
  static int Height();
  // The window changed size (the event pump calls it; the size is read back from SDL).
  static void WindowResized();
};

}  // namespace vel
