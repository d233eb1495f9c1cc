#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "app/console_feed.h"
#include "app/dump.h"
#include "app/replay.h"
#include "app/replay_recorder.h"
#include "app/window_frames.h"
#include "app/window_keys.h"
#include "core/audio_settings.h"
#include "core/focus_pause.h"
#include "l10n/localization.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/fatal_error.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/utf.h"
#include "platform/core/world.h"
#include "platform/devices/event_pump.h"
#include "platform/devices/pointer_events.h"
#include "platform/gui/gui_pass.h"
#include "platform/video/video.h"

namespace vel {
namespace {

constexpr double kHeadlessDelta = 1.0 / 60.0;
constexpr int64_t kDefaultHeadlessFrames = 600;
constexpr const char* kDemoReplay = "Replays/demo.txt";
constexpr const char* kWindowIcon = "Icons/velmira.png";
// The desktop id: the window's class, so a dock ties the window to the menu entry that started it.
constexpr const char* kAppId = "org.brellin.Velmira";

// An explicit frame count wins over seconds, seconds over the replay's length, and that over the
// default.
int64_t HeadlessFrameCount(const AppOptions& o, const Replay* replay) {
  if (o.frames) return *o.frames;
  // The 1e-6 keeps a quotient that rounding left just above a whole number from costing an extra
  // frame: 0.5 s gives ceil(30 - 0.000001) = 30 frames.
  if (o.seconds) return static_cast<int64_t>(std::ceil(*o.seconds / kHeadlessDelta - 1e-6));
  // Runs 60 frames past the end of the replay: an end time of 2 s gives 120 + 60 = 180 frames. The
  // time is clamped before the division, so a huge value cannot overflow the cast, and the sum is
  // capped again because the 60 comes on top.
  if (replay && !replay->Events().empty())
    return std::min<int64_t>(
        kMaxRunFrames,
        static_cast<int64_t>(std::ceil(std::min(replay->EndTime(), kMaxRunSeconds) / kHeadlessDelta)) + 60);
  return kDefaultHeadlessFrames;
}

// Events the run ends before are one warning, not silently dropped.
void WarnUnreachedEvents(const Replay& replay, const std::string& path, double endSeconds) {
  size_t late = 0;
  const ReplayEvent* first = nullptr;
  // The 1e-9 slack keeps an event that falls exactly on the end of the run from being counted as
  // late.
  for (const ReplayEvent& e : replay.Events())
    if (e.time > endSeconds + 1e-9) {
      if (!first) first = &e;
      ++late;
    }
  if (!first) return;
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu event%s from %.3f s on come%s after the run ends at %.3f s; not applied", late,
                late == 1 ? "" : "s", first->time, late == 1 ? "s" : "", endSeconds);
  Log::Warning("Replay " + path + ": " + text);
}

}  // namespace

int RunGame(const AppOptions& o, const std::function<void(World&)>& onSceneLoaded) {
  Log::SetConsoleLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
  Application::WatchStopSignals();
  if (!o.log.empty()) Log::SetFile(o.log);
  if (o.seed) Random::Seed(*o.seed);
  if (!o.lang.empty()) Application::SetLanguageOverride(o.lang);
  std::vector<std::string> tried;
  if (!Resources::MountDefault(o.assets, &tried)) {
    std::string places;
    for (const std::string& t : tried) places += "\n  " + t;
    FatalError::Show("the game's assets are not found; looked in:" + places +
                         "\nGive their folder with --assets DIR or VELMIRA_ASSETS=DIR.",
                     !o.headless);
    return 1;
  }
  RegisterAllComponents();
  Screen::SetSize(o.width, o.height);

  Replay replay;
  bool hasReplay = false;
  std::string replayPath = o.replay.empty() && o.demo ? kDemoReplay : o.replay;
  if (!replayPath.empty()) hasReplay = Replay::Load(replayPath, replay);
  if (!o.replay.empty() && !hasReplay) {
    std::fprintf(stderr, "velmira: cannot read the replay %s\n", o.replay.c_str());
    return 1;
  }
  // Run to its end, a replay longer than a run can be would ask for more frames than there are.
  if (hasReplay && !o.frames && !o.seconds && replay.EndTime() > kMaxRunSeconds) {
    std::fprintf(stderr,
                 "velmira: the replay %s ends at %.6g s, after the longest run (%.0f s); give --seconds or "
                 "--frames\n",
                 replayPath.c_str(), replay.EndTime(), std::floor(kMaxRunSeconds));
    return 2;
  }

  // Headless runs use no device of the machine's: the dummy driver mixes and records all the same.
  if (o.headless) {
    Audio::UseDummyDriver();
    Application::SetUrlOpener([](const std::string& url) {
      Log::Info("Application: headless, not opening " + url);
      return true;
    });
  }
  VideoOptions video;
  video.width = o.width;
  video.height = o.height;
  video.headless = o.headless;
  video.fullScreen = o.fullScreen;
  video.iconPath = kWindowIcon;
  video.appId = kAppId;
  video.title = Utf16ToUtf8(Localization::Translate(u"Вельмира"));
  if (!RendererChoiceFromName(o.renderer, video.renderer))
    Log::Warning("Velmira: VELMIRA_RENDERER=\"" + o.renderer +
                 "\" is not auto, software or accelerated; auto is used");
  if (!Video::Open(video)) {
    if (!o.headless) {
      // A window game with no window would only spin: said once, and out.
      FatalError::Show("no window can be shown: " + Video::OpenError() +
                           ".\nStart it from a desktop session, or run it with --headless.",
                       Video::DisplayReached());
      return 1;
    }
    Log::Warning("Velmira: no picture can be shown; running without drawing");
  }
  Audio::Open();
  AudioSettings::Load();

  World world;
  Video::Attach(world);
  auto gui = GuiPass::ForVideo(world);  // after the scene's drawing, so the GUI is on top
  PointerEvents pointer(world);
  EventPump pump;
  if (!o.headless) pump.Attach(world);
  // A replay in a window plays its own input: what the devices send meanwhile is let go.
  if (hasReplay && !o.headless) world.AddHook(FramePhase::Input, [] { Input::DropQueued(); });
  WindowKeys windowKeys;  // the replay's F11, F12 and Alt+Enter do what the window's keys do
  if (hasReplay)
    world.AddHook(FramePhase::Input, [&] {
      replay.QueueDue(Time::GameSeconds(), [&](const InputEvent& e) { return windowKeys.Apply(e); });
    });
  if (hasReplay && !replay.Shots().empty()) {
    if (o.shots.empty())
      Log::Warning("Replay " + replayPath + ": its shot lines need --shots DIR; none taken");
    // After the frame is drawn, so each picture is the frame whose time reached the shot.
    world.AddHook(FramePhase::EndOfFrame, [&] {
      for (const std::string& name : replay.TakeDueShots(Time::GameSeconds()))
        if (!o.shots.empty()) Video::SaveScreenshot(o.shots + "/" + name + ".png");
    });
  }
  // At the end of the frame, so the joystick has seen the fingers the focus loss cancelled.
  world.AddHook(FramePhase::EndOfFrame, [] {
    for (bool focused : Input::FocusChanges()) FocusPause::OnFocus(focused);
    for (bool foreground : Input::BackgroundChanges()) FocusPause::OnBackground(foreground);
    FocusPause::OnFramePresses(Input::AnyPressThisFrame());
  });

  ReplayRecorder recorder;
  if (std::string error; !o.record.empty() && !recorder.Open(o.record, world, error)) {
    FatalError::Show("cannot write the recording " + o.record + ": " + error, !o.headless);
    Video::Detach();
    gui.reset();
    Audio::Close();
    Video::Close();
    return 1;
  }
  Log::Info("Velmira: starting scene " + o.scene + (o.headless ? " (headless)" : ""));
  const bool sceneLoaded = world.LoadScene(o.scene);
  if (!sceneLoaded) std::fprintf(stderr, "velmira: cannot read the scene %s\n", o.scene.c_str());
  std::optional<ConsoleFeed> console;
  if (sceneLoaded && o.console) console.emplace();
  if (sceneLoaded && onSceneLoaded) onSceneLoaded(world);

  if (!sceneLoaded) {
    // Nothing to run: straight to the tidy-up.
  } else if (o.headless) {
    const int64_t frames = HeadlessFrameCount(o, hasReplay ? &replay : nullptr);
    if (hasReplay) WarnUnreachedEvents(replay, replayPath, static_cast<double>(frames) * kHeadlessDelta);
    for (int64_t i = 0; i < frames && !Application::QuitRequested(); ++i) world.Step(kHeadlessDelta);
  } else {
    if (hasReplay && o.seconds) WarnUnreachedEvents(replay, replayPath, *o.seconds);
    RunWindowFrames(world, o, hasReplay || !o.record.empty());
  }

  // A screenshot that was asked for and could not be written fails the run (the warning says why).
  const bool shotFailed = sceneLoaded && !o.screenshot.empty() && !Video::SaveScreenshot(o.screenshot);
  // So is a dump: half of one would read as a whole one.
  const bool dumpFailed = sceneLoaded && !o.dump.empty() && !Dump::Write(world, o.dump);
  recorder.Close();
  console.reset();
  Log::Info("Velmira: stopped after " + std::to_string(Time::FrameCount()) + " frames");
  Video::Detach();
  gui.reset();
  world.DestroyAllObjects();
  Audio::Close();
  Video::Close();
  if (Application::ExitCode() != 0) return Application::ExitCode();
  return sceneLoaded && !shotFailed && !dumpFailed ? 0 : 1;
}

}  // namespace vel
