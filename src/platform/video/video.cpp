/*
 * Opens the surface the game draws on, a window with an SDL renderer or an offscreen picture, and
 * draws and shows each frame on it. The functions share one State, in which a null renderer means
 * closed. Attach hooks DrawScene and Present into a world's frame: the first takes up changes of
 * size and full screen before drawing, the second saves a requested screenshot before showing the
 * picture. Close copes with a half-finished Open, so Open can call it both at its start and after
 * a failed step.
 */
#include "platform/video/video.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/video/frame_pacer.h"
#include "platform/video/render_system.h"
#include "platform/video/screenshot_path.h"
#include "platform/video/texture.h"
#include "platform/video/video_native.h"

namespace vel {
namespace {

constexpr const char* kFullScreenSetting = "video_fullscreen";

struct State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Set only when headless; sizing and screenshots tell the two modes apart by it.
  SDL_Surface* offscreen = nullptr;
  bool headless = false;
  bool fullScreen = false;
  bool lastRequest = false;    // the game's last Screen::SetFullScreen
  std::optional<bool> choice;  // the player's (stored) or the command line's; wins over the game's
  bool videoInit = false;
  World* world = nullptr;
  // Meaningful only while `world` is set; Detach hands them back to that world.
  int drawHook = 0, presentHook = 0;
  std::string pendingShot;
  bool shotPending = false;
  // ResizeOffscreen calls each with true while the old renderer still exists, then with false once
  // the new one is in place.
  std::vector<std::pair<int, std::function<void(bool)>>> rendererListeners;
  int nextListener = 1;
  // Close leaves this and `displayReached` alone, so both can still be asked for after a failed
  // Open has cleaned up.
  std::string openError;
  bool displayReached = false;
  std::string rendererDescription;
  bool paced = false;  // no vertical sync: FramePacer waits for each frame's time
  FramePacer pacer;
};

State& S() {
  static State s;
  return s;
}

// Headless, the offscreen picture follows the screen's size (a replay's resize), as a window does.
// False (with a warning) when the new picture cannot be made; the old one stays.
bool ResizeOffscreen(int w, int h) {
  auto& s = S();
  // The new surface and renderer are both made before anything old is touched, so a failure can
  // simply return.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Warning("Video: no offscreen picture of " + std::to_string(w) + "x" + std::to_string(h) + ": " +
                 SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  // The loops walk a copy, so a listener may add or remove listeners while it is told, and both
  // rounds reach the same set.
  auto listeners = s.rendererListeners;
  for (auto& [id, tell] : listeners) tell(true);
  TextureCache::ReleaseUploads();  // they belong to the old renderer
  // The renderer goes before the surface it draws into.
  SDL_DestroyRenderer(s.renderer);
  SDL_FreeSurface(s.offscreen);
  s.renderer = renderer;
  s.offscreen = surface;
  // A new SDL renderer draws without blending until told otherwise; Open sets the same mode on the
  // first one.
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  for (auto& [id, tell] : listeners) tell(false);
  return true;
}

// Brings Screen and the real picture to one size. Headless, Screen leads and the surface follows;
// with a window, the renderer's output leads and Screen follows.
void SyncScreenSize() {
  auto& s = S();
  if (!s.renderer) return;
  if (s.offscreen) {
    // If a 1280 × 720 surface cannot become 1920 × 1080, Screen is set back to 1280 × 720, so the
    // two agree again and the resize is not tried anew at every frame.
    if ((s.offscreen->w != Screen::Width() || s.offscreen->h != Screen::Height()) &&
        !ResizeOffscreen(Screen::Width(), Screen::Height()))
      Screen::SetSize(s.offscreen->w, s.offscreen->h);
    return;
  }
  int w = 0, h = 0;
  // A failed query or an empty size leaves the last size standing.
  if (SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0 && w > 0 && h > 0 &&
      (w != Screen::Width() || h != Screen::Height()))
    Screen::SetSize(w, h);
}

void ApplyFullScreen(bool fullScreen) {
  auto& s = S();
  if (!s.window || fullScreen == s.fullScreen) {
    if (!s.window) s.fullScreen = fullScreen;  // headless: only remembered
    return;
  }
  // The desktop kind of full screen keeps the display's own mode. `fullScreen` changes only when
  // SDL accepts, so it tells what the window is, not what was asked.
  if (SDL_SetWindowFullscreen(s.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    s.fullScreen = fullScreen;
  // The switch may change the output's size, so Screen is brought up to date at once.
  SyncScreenSize();
}

// "1" full screen, "0" a window, nothing when none is stored (or it is damaged: one warning).
std::optional<bool> StoredChoice() {
  const std::string stored = Settings::GetString(kFullScreenSetting);
  if (stored == "1" || stored == "0") return stored == "1";
  if (!stored.empty())
    Log::Warning("Settings: " + Settings::FilePath() + ": \"" + kFullScreenSetting + "\" is not 0 or 1 (\"" +
                 stored + "\"); ignored");
  return std::nullopt;
}

// GL drivers that draw on the CPU. Through SDL's GL renderer they cost more than our own drawing
// into the window's surface, which needs no copy into a texture and back.
bool IsSoftwareGl(const std::string& name) {
  // Looked for anywhere in the name and with exact case, since drivers add details around it:
  // "llvmpipe (LLVM, 256 bits)" matches.
  for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader", "lavapipe"})
    if (name.find(s) != std::string::npos) return true;
  return false;
}

// The name of the GL driver a window would get ("" when there is none), from a hidden window of
// its own so the game's window stays free of GL.
std::string ProbeGlRenderer() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return "";
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // The function is fetched through SDL, so nothing here links against GL; it needs the context
    // that was just made current. The text belongs to that context, so it is copied into `name`
    // before the context is deleted.
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* text = get(kGlRenderer)) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

// Tries the window's own mode, then the current mode of the display it is on. SDL gives a rate of
// 0 when it does not know one, so 0 moves on to the next source and finally to 60.
double DisplayRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

// The software path: SDL's software renderer on the window's own surface (not a GL texture SDL
// would otherwise put behind it), shown with the frames paced here.
SDL_Renderer* SoftwareWindowRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Leaves the renderer in State, or null when none can be made. `why` gathers the reasons for the
// log line. Asking for an accelerated renderer is a preference: if SDL cannot make one, the
// software path is used and the error is added to `why`.
void OpenWindowRenderer(RendererChoice choice) {
  auto& s = S();
  std::string why;
  bool software = choice == RendererChoice::Software;
  if (choice == RendererChoice::Auto) {
    const std::string gl = ProbeGlRenderer();
    software = gl.empty() || IsSoftwareGl(gl);
    why = gl.empty() ? "no GL driver"
                     : "GL driver \"" + gl + "\" (" + (software ? "software" : "hardware") + ")";
  } else {
    why = std::string("asked for ") + (software ? "software" : "accelerated");
  }
  if (!software) {
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) why += "; no accelerated renderer: " + std::string(SDL_GetError());
  }
  if (!s.renderer) s.renderer = SoftwareWindowRenderer(s.window);
  if (!s.renderer) return;
  // Zeroed first: should the query fail, no vertical sync flag is seen, so the frames are paced
  // here and the name is shown as "?".
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.renderer, &info);
  // SDL's software renderer may claim vertical sync; its window surface has none.
  s.paced = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
  // A fresh pacer for each window, so the figures Close reports cover this window alone.
  s.pacer = FramePacer(DisplayRate(s.window));
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.0f Hz", s.pacer.Rate());
  s.rendererDescription = std::string(info.name ? info.name : "?") +
                          ((info.flags & SDL_RENDERER_SOFTWARE) ? " (window surface" : " (accelerated") +
                          (s.paced ? std::string(", paced to ") + rate + ")" : ", vsync)");
  Log::Info("Video: renderer " + s.rendererDescription + ": " + why +
            "; --renderer auto|software|accelerated (or VELMIRA_RENDERER) chooses");
}

void SetWindowIcon(SDL_Window* window, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadBytes(path, bytes)) {
    Log::Warning("Video: no window icon: " + path + " cannot be read");
    return;
  }
  // SDL reads straight from `bytes`, which must therefore outlive the load. The 1 passed to
  // IMG_Load_RW makes it close `rw`, whether or not the picture can be read.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!icon) {
    Log::Warning("Video: no window icon: " + path + ": " + IMG_GetError());
    return;
  }
  // SDL keeps its own copy of the icon, so the surface can be freed right after.
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

// Only the exact lower-case names count; for others `out` keeps the value it had.
bool RendererChoiceFromName(const std::string& name, RendererChoice& out) {
  if (name == "auto")
    out = RendererChoice::Auto;
  else if (name == "software")
    out = RendererChoice::Software;
  else if (name == "accelerated")
    out = RendererChoice::Accelerated;
  else
    return false;
  return true;
}

namespace VideoNative {
SDL_Window* Window() { return S().window; }
SDL_Renderer* Renderer() { return S().renderer; }
SDL_Surface* Offscreen() { return S().offscreen; }
// Ids count up from 1 and are not given out again after a removal, so a stale id cannot remove a
// later listener.
int AddRendererListener(std::function<void(bool)> listener) {
  auto& s = S();
  s.rendererListeners.emplace_back(s.nextListener, std::move(listener));
  return s.nextListener++;
}
void RemoveRendererListener(int id) {
  auto& l = S().rendererListeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}
}  // namespace VideoNative

bool Video::Open(const VideoOptions& o) {
  // Closing first makes a second Open start from nothing. It also detaches the world, so Attach
  // has to come after Open.
  Close();
  auto& s = S();
  s.openError.clear();
  s.displayReached = false;
  s.rendererDescription = o.headless ? "software (offscreen)" : "";
  // Each side falls back by itself: a width of 1920 with a height of 0 gives 1920 × 720.
  int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
  if (Screen::ClampSize(w, h))
    Log::Warning("Video: a picture of " + std::to_string(o.width) + " x " + std::to_string(o.height) +
                 " pixels is more than the renderer holds; " + std::to_string(w) + " x " + std::to_string(h) +
                 " is used");
  s.headless = o.headless;
  // The options win over the stored choice, and either wins over the game's request: with "0"
  // stored and the game asking for full screen, a window opens.
  s.choice = o.fullScreen ? o.fullScreen : StoredChoice();
  s.lastRequest = Screen::FullScreen();
  const bool fullScreen = s.choice.value_or(s.lastRequest);
  if (o.headless) {
    s.fullScreen = fullScreen;  // only remembered
    s.offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    s.renderer = s.offscreen ? SDL_CreateSoftwareRenderer(s.offscreen) : nullptr;
    if (!s.renderer) {
      s.openError = std::string("no offscreen renderer: ") + SDL_GetError();
      Log::Warning("Video: " + s.openError);
      Close();
      return false;
    }
  } else {
    if (!o.appId.empty()) {
      // The last argument 0 keeps a value already set in the environment.
      setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);  // read when SDL's video starts
      setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      s.openError = std::string("no display can be reached (SDL video: ") + SDL_GetError() + ")";
      return false;
    }
    // Set only after the start succeeded, so Close stops SDL's video only if this Open started it.
    s.videoInit = true;
    // With no display SDL falls back to a driver that shows nothing; only a test asks for one by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with the variable unset the same
    // driver counts as no display.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      const char* display = SDL_getenv("DISPLAY");
      s.openError = std::string("no display can be reached (") +
                    (display && *display ? "DISPLAY=" + std::string(display) + " does not answer"
                                         : std::string("neither DISPLAY nor WAYLAND_DISPLAY is set")) +
                    ")";
      Close();
      return false;
    }
    // From here on a failure is about the window or its renderer, and DisplayReached keeps saying
    // true.
    s.displayReached = true;
    // High-DPI screens get a picture of their own pixels (the window's size stays in window units).
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
      s.openError = std::string("no window can be opened: ") + SDL_GetError();
      Close();
      return false;
    }
    SDL_SetWindowMinimumSize(s.window, kMinWindowSide, kMinWindowSide);
    if (!o.iconPath.empty()) SetWindowIcon(s.window, o.iconPath);
    OpenWindowRenderer(o.renderer);
    if (!s.renderer) {
      s.openError = std::string("no renderer for the window: ") + SDL_GetError();
      Close();
      return false;
    }
    // Waits until the renderer exists, because the size check that ends ApplyFullScreen does
    // nothing without one.
    if (fullScreen) ApplyFullScreen(true);
  }
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  // Must come before the sync. Headless, the sync reads Screen as the wanted size and would
  // otherwise resize the new surface to whatever Screen held. With a window, the sync then puts
  // the real pixels in its place: 1280 × 720 units on a screen of scale 2 become 2560 × 1440.
  Screen::SetSize(w, h);
  SyncScreenSize();
  return true;
}

void Video::Close() {
  auto& s = S();
  // The hooks go first, so the world no longer draws through a renderer about to be destroyed.
  Detach();
  if (s.window && s.paced) {
    const FramePacer::Figures f = s.pacer.Report();
    char text[160];
    std::snprintf(text, sizeof text,
                  "Video: %zu frames shown, paced to %.0f Hz: median interval %.2f ms, median jitter %.2f ms",
                  f.frames, s.pacer.Rate(), f.medianIntervalMs, f.medianJitterMs);
    Log::Info(text);
  }
  s.paced = false;
  // The uploaded copies belong to the renderer and are dropped while it still exists; the renderer
  // in turn goes before the surface or window it draws on.
  TextureCache::ReleaseUploads();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.offscreen) SDL_FreeSurface(s.offscreen);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Cleared so that a second Close finds nothing to free.
  s.renderer = nullptr;
  s.offscreen = nullptr;
  s.window = nullptr;
  s.videoInit = false;
  // The next window starts out not full screen. Were true left here, ApplyFullScreen(true) would
  // see no change and return without switching it.
  s.fullScreen = false;
}

bool Video::IsOpen() { return S().renderer != nullptr; }
const std::string& Video::OpenError() { return S().openError; }
bool Video::DisplayReached() { return S().displayReached; }
const std::string& Video::RendererDescription() { return S().rendererDescription; }

void Video::SetTitle(const std::string& title) {
  if (S().window) SDL_SetWindowTitle(S().window, title.c_str());
}
bool Video::Headless() { return S().headless; }

// Serves one world at a time. The world is held by reference and its hooks are removed through it,
// so Detach, or Close, must run before the world goes away.
void Video::Attach(World& world) {
  Detach();
  auto& s = S();
  s.world = &world;
  s.drawHook = world.AddHook(FramePhase::Render, [&world] { DrawScene(world); });
  s.presentHook = world.AddHook(FramePhase::EndOfFrame, [] { Present(); });
}

void Video::Detach() {
  auto& s = S();
  if (!s.world) return;
  s.world->RemoveHook(s.drawHook);
  s.world->RemoveHook(s.presentHook);
  s.world = nullptr;
}

void Video::DrawScene(World& world) {
  auto& s = S();
  if (!s.renderer) return;
  // Only a change in the game's request counts. It is remembered even when the player's choice
  // overrules it: with a choice of false, a request for full screen updates `lastRequest` and the
  // window stays as it is.
  if (Screen::FullScreen() != s.lastRequest) {
    s.lastRequest = Screen::FullScreen();
    if (!s.choice) ApplyFullScreen(s.lastRequest);
  }
  // Before the scene is drawn, so that the whole frame uses one size.
  SyncScreenSize();
  RenderSystem::Render(world, s.renderer);
}

void Video::Present() {
  auto& s = S();
  if (!s.renderer) return;
  // Taken before the picture is shown, as a renderer's back buffer need not keep its contents
  // afterwards. The flag is cleared first, so a shot that fails is not tried again at every frame.
  if (s.shotPending) {
    s.shotPending = false;
    std::string path = s.pendingShot;
    if (path.empty()) path = ScreenshotPath::ForNow();
    if (SaveScreenshot(path)) Log::Info("Video: screenshot " + path);
  }
  if (s.window) {
    // The wait comes before the picture is shown and the time is noted right after, so the pacer
    // measures when frames really appear.
    if (s.paced) s.pacer.Wait();
    SDL_RenderPresent(s.renderer);
    if (s.paced) s.pacer.Shown(FramePacer::Clock::now());
  } else
    SDL_RenderFlush(s.renderer);  // the offscreen picture is complete at the end of every frame
}

namespace {

// SDL's file calls do not report a full disk, so the PNG is made in memory and written with every
// step checked; a file that could not be written whole is removed.
bool WritePng(SDL_Surface* picture, const std::string& path, std::string& error) {
  // Collects the encoded PNG through a stream whose callbacks append to this vector. Returns false
  // with `error` filled when encoding or writing fails.
  std::vector<unsigned char> bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* c) -> Sint64 {
    return static_cast<std::vector<unsigned char>*>(c->hidden.unknown.data1)->size();
  };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    const auto size =
        static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(c->hidden.unknown.data1)->size());
    // With 300 bytes written, a move by 0 from the current place or a move to 300 answers 300; a
    // move to 0 answers -1.
    const bool atEnd = (whence == RW_SEEK_SET && offset == size) || (whence != RW_SEEK_SET && offset == 0);
    return atEnd ? size : -1;  // only "where am I": the writer never goes back
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<unsigned char>*>(c->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    out->insert(out->end(), from, from + size * count);
    // SDL expects the number of items here, not of bytes.
    return count;
  };
  rw->close = [](SDL_RWops* c) -> int {
    // Frees the stream alone; the bytes stay in the vector for the file.
    SDL_FreeRW(c);
    return 0;
  };
  // The 1 has the stream closed by the encoder, so it is not freed again here. An empty result
  // counts as a failure even if success was reported.
  if (IMG_SavePNG_RW(picture, rw, 1) != 0 || bytes.empty()) {
    error = std::string("cannot encode the picture: ") + SDL_GetError();
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  // fwrite may only fill a buffer; the flush pushes the bytes out, so a full disk shows up here.
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  if (!written) error = std::strerror(errno);
  // The file is closed in either case, since fclose stands first in the test. Its error is taken
  // only when nothing failed before, so the first cause is the one reported.
  if (std::fclose(f) != 0 && written) {
    written = false;
    error = std::strerror(errno);
  }
  std::error_code ec;
  if (!written && std::filesystem::is_regular_file(path, ec))
    std::filesystem::remove(path, ec);  // not a device
  return written;
}

}  // namespace

bool Video::SaveScreenshot(const std::string& path) {
  auto& s = S();
  if (!s.renderer) {
    Log::Warning("Video: no picture to write to " + path);
    return false;
  }
  // SDL may still hold queued drawing; it has to reach the picture before the pixels are read.
  SDL_RenderFlush(s.renderer);
  SDL_Surface* shot = nullptr;
  if (s.offscreen) {
    // The offscreen surface is encoded in place, while a window's picture is first read back into
    // a surface of its own.
    shot = s.offscreen;
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot &&
        SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  std::string error = shot ? "" : std::string("no picture: ") + SDL_GetError();
  bool ok = shot && WritePng(shot, path, error);
  if (!ok) Log::Warning("Video: cannot write the screenshot " + path + ": " + error);
  // Only the read-back copy is freed; the offscreen surface still belongs to State.
  if (shot && shot != s.offscreen) SDL_FreeSurface(shot);
  return ok;
}

// Only notes the wish; the next Present saves the picture. A second request before then replaces
// the first path, and an empty path gets a name from ScreenshotPath.
void Video::RequestScreenshot(const std::string& path) {
  S().pendingShot = path;
  S().shotPending = true;
}

// From now until the next Open the game's own requests no longer move the window. Nothing is
// stored, so the choice ends with the run.
void Video::SetFullScreen(bool fullScreen) {
  S().choice = fullScreen;
  ApplyFullScreen(fullScreen);
}

void Video::ChooseFullScreen(bool fullScreen) {
  SetFullScreen(fullScreen);
  // Stores what was asked for, even if SDL refused the switch.
  Settings::SetString(kFullScreenSetting, fullScreen ? "1" : "0");
}

// Turns round the state the window is really in, not the last choice, so a refused switch is
// simply tried again.
void Video::ToggleFullScreen() { ChooseFullScreen(!S().fullScreen); }

bool Video::IsFullScreen() { return S().fullScreen; }

// Read from the settings at each call, so it can differ from IsFullScreen when the command line or
// the game decided.
bool Video::StoredFullScreen() { return StoredChoice().value_or(false); }

int Video::Width() { return Screen::Width(); }
int Video::Height() { return Screen::Height(); }

void Video::WindowResized() { SyncScreenSize(); }

}  // namespace vel
