#include "app/window_frames.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "l10n/language_choice.h"
#include "l10n/localization.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/core/utf.h"
#include "platform/core/world.h"
#include "platform/video/frame_pacer.h"
#include "platform/video/video.h"

namespace vel {

void RunWindowFrames(World& world, const AppOptions& o, bool fixedStep) {
  using Clock = std::chrono::steady_clock;
  constexpr double kFixedDelta = 1.0 / 60.0;
  auto start = Clock::now();
  auto last = start;
  // A fixed-step run reads no clock at all: its real time is the sum of its frames, as headless.
  if (!fixedStep)
    world.SetRealtimeSource([start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
  // Fixed steps count their frames as headless does, so --seconds ends on the same frame.
  std::optional<int64_t> frames = o.frames;
  if (fixedStep && o.seconds && !frames)
    frames = static_cast<int64_t>(std::ceil(*o.seconds / kFixedDelta - 1e-6));
  FramePacer pacer(60);  // a fixed-step run at 60 frames a second whatever the display's rate
  std::string language = LanguageChoice::Effective();
  while (!Application::QuitRequested()) {
    // The parents' corner may change the language: the window's title follows.
    if (std::string now = LanguageChoice::Effective(); now != language) {
      language = now;
      Video::SetTitle(Utf16ToUtf8(Localization::Translate(u"Вельмира")));
    }
    double dt = kFixedDelta;
    if (fixedStep) {
      pacer.Wait();
    } else {
      auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    world.Step(dt);
    if (frames && Time::FrameCount() >= *frames) break;
    if (o.seconds && Time::GameSeconds() >= *o.seconds) break;
  }
}

}  // namespace vel
