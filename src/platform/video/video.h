#pragma once
// The window (or, headless, an offscreen picture) and the frame's drawing: the scene through every
// camera, then whatever else the render phase adds (the GUI), then the picture is shown.
//   Video::Open({.width = 1280, .height = 720, .headless = true});
//   Video::Attach(world);           // draws in the render phase, shows at the end of the frame
//   ... world.Step(dt) ...
//   Video::SaveScreenshot("a.png");
#include <string>

namespace vel {

class World;

struct VideoOptions {
  int width = 1280;
  int height = 720;
  bool headless = false;
  bool windowed = false;  // keep a window even when the game asks for full screen
  std::string title = "Velmira";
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
  // Writes a screenshot once the current frame is drawn (F12); "" picks a numbered name.
  static void RequestScreenshot(const std::string& path = "");

  // Full screen: honours Screen::SetFullScreen requests unless a window was asked for (--windowed
  // or the stored setting "video_windowed" = "1").
  static void SetFullScreen(bool fullScreen);
  static void ToggleFullScreen();
  static bool IsFullScreen();

  // Size of the picture in pixels; Screen::SetSize follows it.
  static int Width();
  static int Height();
  // The window changed size (the event pump calls it; the size is read back from SDL).
  static void WindowResized();
};

}  // namespace vel
