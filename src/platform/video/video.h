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
};

class Video {
 public:
  // Headless: a software renderer into an offscreen surface. Otherwise an SDL window with an
  // accelerated renderer where the machine has one, software otherwise. False (with a warning) when
  // SDL cannot give either; the game then runs without pictures.
  static bool Open(const VideoOptions& options);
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
