/*
 * Turns the input events queued in a frame into replay text lines and appends them to a file while
 * the game runs. Open creates the file and hooks Record into the world's input phase, Record
 * formats the queued events through Line, and Close unhooks and closes. The recorder keeps a plain
 * pointer to the world, so the world must outlive it or Close must come first.
 */
#include "app/replay_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/base/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel {
namespace {

const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "cancelled";
  }
  return "began";
}

}  // namespace

ReplayRecorder::~ReplayRecorder() { Close(); }

// A focus gain at 0.1 s, for example, gives "0.10000000000000001 focus on".
std::string ReplayRecorder::Line(double time, const InputEvent& e) {
  // Times with every digit a double has, so the event is read back for the very frame it came in;
  // positions with every digit of a float.
  char head[40], body[160];
  std::snprintf(head, sizeof head, "%.17g ", time);
  const double x = e.position.x, y = e.position.y;
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      std::snprintf(body, sizeof body, "key %s %s", e.kind == InputEvent::Kind::KeyDown ? "down" : "up",
                    KeyName(e.key));
      break;
    case InputEvent::Kind::Touch:
      std::snprintf(body, sizeof body, "touch %s %d %.9g %.9g", PhaseName(e.phase), e.fingerId, x, y);
      break;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
      std::snprintf(body, sizeof body, "mouse %s %d %.9g %.9g",
                    e.kind == InputEvent::Kind::MouseDown ? "down" : "up", e.button, x, y);
      break;
    case InputEvent::Kind::MouseMove:
      std::snprintf(body, sizeof body, "mouse move %.9g %.9g", x, y);
      break;
    case InputEvent::Kind::Resize:
      std::snprintf(body, sizeof body, "resize %d %d", e.width, e.height);
      break;
    case InputEvent::Kind::Focus:
      std::snprintf(body, sizeof body, "focus %s", e.focused ? "on" : "off");
      break;
    case InputEvent::Kind::Stick:
      std::snprintf(body, sizeof body, "stick %.9g %.9g", x, y);
      break;
    case InputEvent::Kind::Background:
      std::snprintf(body, sizeof body, "app %s", e.focused ? "foreground" : "background");
      break;
  }
  return std::string(head) + body;
}

bool ReplayRecorder::Open(const std::string& path, World& world, std::string& error) {
  // Ends a recording still in progress, so that its hook and file are not left behind.
  Close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = std::strerror(errno);
    return false;
  }
  path_ = path;
  failed_ = false;
  std::fprintf(file_, "# recorded by velmira at %d x %d pixels: play it back with --size %dx%d\n",
               Screen::Width(), Screen::Height(), Screen::Width(), Screen::Height());
  // Pushes the header out now, so the file holds it even if no input ever comes.
  std::fflush(file_);
  world_ = &world;
  hook_ = world.AddHook(FramePhase::Input, [this] { Record(Time::GameSeconds()); });
  return true;
}

void ReplayRecorder::Record(double time) {
  // A frame without input writes nothing, not even its time.
  if (!file_ || Input::Queued().empty()) return;
  for (const InputEvent& e : Input::Queued()) std::fprintf(file_, "%s\n", Line(time, e).c_str());
  // Flushed once for the frame's whole batch, so its lines do not wait in the process's buffer for
  // later input.
  if (std::fflush(file_) != 0 && !failed_) {
    failed_ = true;  // one warning; the game goes on
    Log::Warning("Record: cannot write " + path_ + ": " + std::strerror(errno));
  }
}

void ReplayRecorder::Close() {
  // The hook captures this recorder, so it must be gone before the recorder is destroyed.
  if (world_) world_->RemoveHook(hook_);
  world_ = nullptr;
  // Closing writes out what is still buffered and can fail too; after an earlier warning it stays
  // silent.
  if (file_ && std::fclose(file_) != 0 && !failed_)
    Log::Warning("Record: cannot write " + path_ + ": " + std::strerror(errno));
  // A second Close, such as the destructor's after an explicit one, then finds nothing to do.
  file_ = nullptr;
}

}  // namespace vel
