/*
 * Collects the state of a running world into one JSON report and writes it to a file. Build walks
 * the object tree, adds the shared game state and the reports of the individual modules, then runs
 * the sections registered through AddSection. Write turns that report into text and either leaves
 * a complete file or warns and returns false. The registered sections live in one map for the
 * whole process, so a section must be added before the report it should appear in is built.
 */
#include "app/dump.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/corner_dump.h"
#include "app/menu_dump.h"
#include "camera/camera_dump.h"
#include "core/m_ctrl.h"
#include "friends/health_handler.h"
#include "friends/meeting_dump.h"
#include "friends/score_handler.h"
#include "motion/motion_dump.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "voice/voice_dump.h"

namespace vel::Dump {
namespace {

// The map is a local static, built on first use, so AddSection works even when it is called during
// the start-up of another file's globals.
std::map<std::string, std::function<JsonValue(World&)>>& Sections() {
  static std::map<std::string, std::function<JsonValue(World&)>> sections;
  return sections;
}

JsonValue Vec(Vector3 v) { return {v.x, v.y, v.z}; }

// Goes depth first, each parent before its children. A destroyed object ends the walk there, so
// its whole subtree is left out; an inactive one is still listed, with its flag false.
void AddObjects(GameObject* go, JsonValue& out) {
  if (go->IsDestroyed()) return;
  out.push_back({{"path", ObjectPath(go)},
                 {"active", go->ActiveInHierarchy()},
                 {"position", Vec(go->transform()->Position())}});
  for (Transform* c : go->transform()->Children()) AddObjects(c->gameObject(), out);
}

}  // namespace

// Adding a key again replaces the earlier function.
void AddSection(const std::string& key, std::function<JsonValue(World&)> fill) {
  Sections()[key] = std::move(fill);
}

JsonValue Build(World& world) {
  JsonValue objects = JsonValue::Array();
  for (GameObject* r : world.Roots()) AddObjects(r, objects);
  JsonValue state = {
      {"health", HealthHandler::points},
      {"score", ScoreHandler::points},
      {"pause", MCtrl::IsGamePause()},
      {"isGameStart", MCtrl::isGameStart},
      {"audio",
       {{"paused", Audio::Paused()},
        {"muted", Audio::Muted()},
        {"musicVolume", Audio::MixVolume(Audio::AudioMix::Music)},
        {"soundVolume", Audio::MixVolume(Audio::AudioMix::Sound)}}},
      {"screen",
       {{"pixels", {Screen::Width(), Screen::Height()}},
        {"ScreenHeight", MCtrl::ScreenHeight},
        {"ScreenWidth", MCtrl::ScreenWidth},
        {"padding", MCtrl::padding}}},
  };
  JsonValue out = {{"time", Time::GameSeconds()},
                   {"frames", Time::FrameCount()},
                   {"scene", world.ScenePath()},
                   {"state", state},
                   {"objects", objects}};
  JsonValue played = JsonValue::Array();
  for (const auto& r : Audio::PlayLog())
    played.push_back({{"kind", Audio::KindName(r.kind)},
                      {"source", r.source},
                      {"clip", r.clip},
                      {"loop", r.loop},
                      {"volume", r.volume},
                      {"time", r.time}});
  out["audio"] = played;
  JsonValue motion = MotionDump(world);
  out["player"] = motion["player"];
  out["friends"] = motion["friends"];
  out["camera"] = CameraDump();
  out["meeting"] = MeetingDump();
  out["parentsCorner"] = CornerDump();
  out["menu"] = MenuDump();
  out["voice"] = VoiceDump();
  // Runs last and in key order. A section whose key equals a built-in one, such as "menu",
  // replaces that part of the report.
  for (auto& [key, fill] : Sections()) out[key] = fill(world);
  return out;
}

bool Write(World& world, const std::string& path) {
  // The whole text is made before the file is opened, and errno is cleared after that, so the
  // reason given below comes from the file work alone.
  const std::string text = Build(world).Dump(2) + "\n";
  errno = 0;
  bool ok = false;
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // Flushing here, and checking the stream again after the close, catches errors that show only
    // when buffered data reaches the disk, such as a full one.
    ok = f && f.write(text.data(), static_cast<std::streamsize>(text.size())) && f.flush();
    if (f.is_open()) {
      f.close();
      ok = ok && !f.fail();
    }
  }
  if (ok) return true;
  const std::string why = errno ? std::strerror(errno) : "not a writable file";
  // Half a dump reads as a whole one to whoever checks it: what was written goes again.
  std::error_code ec;
  // Only a regular file is removed: a path naming a device or a folder is left in place.
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  Log::Warning("Dump: cannot write " + path + ": " + why);
  return false;
}

}  // namespace vel::Dump
