/*
 * Reads a text replay into two lists, input events and screenshot requests, and hands out their
 * entries as game time advances. Load fetches the text and passes it to Parse, which reads one
 * entry per line, skips bad lines with a warning and sorts both lists by time. QueueDue and
 * TakeDueShots then each move their own cursor forward through one list, so every entry is handed
 * out once. Both rely on the sorted order and on a clock that does not run backwards.
 */
#include "app/replay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/base/log.h"
#include "platform/core/resources.h"

namespace vel {
namespace {

constexpr std::uintmax_t kLargestReplay = 256ull << 20;  // ten million events and more
constexpr size_t kQuoted = 24;                           // how much of a bad word a warning shows

// A word from a bad line as a warning quotes it: its start only when it is long.
std::string Quote(const std::string& word) {
  if (word.size() <= kQuoted) return "\"" + word + "\"";
  // Steps back while the cut would fall on a UTF-8 continuation byte (10xxxxxx). If a two-byte
  // character fills bytes 23 and 24, the cut moves from 24 to 23 and the character is dropped
  // whole.
  size_t cut = kQuoted;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return "\"" + word.substr(0, cut) + "...\"";
}

// Reads one word and requires all of it to be a finite number, so "1.5x", "nan" and "1e999" fail.
// The word is used up even when the answer is false.
bool ReadNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

bool ReadInt(std::istringstream& in, int& out) {
  double d;
  // Goes through a double, so "3.0" and "1e3" are accepted as 3 and 1000 while "2.5" is not. The
  // 1e9 limit keeps the cast below within the range of int.
  if (!ReadNumber(in, d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
  out = static_cast<int>(d);
  return true;
}

// Parses the part of a line after its time; returns an error text, empty when fine.
std::string ParseEvent(const std::string& kind, std::istringstream& in, InputEvent& e) {
  // On an error the event may be partly filled in; Parse drops it together with the line.
  std::string what;
  if (kind == "key") {
    std::string key;
    if (!(in >> what >> key)) return "expected: key down|up <Key>";
    if (what != "down" && what != "up") return "expected down or up, got " + Quote(what);
    e.kind = what == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = KeyFromName(key);
    if (e.key == KeyCode::None) return "unknown key " + Quote(key);
  } else if (kind == "touch") {
    bool ok = false;
    if (!(in >> what)) return "expected a touch phase";
    e.kind = InputEvent::Kind::Touch;
    e.phase = TouchPhaseFromName(what, &ok);
    if (!ok) return "unknown touch phase " + Quote(what);
    double x, y;
    if (!ReadInt(in, e.fingerId) || !ReadNumber(in, x) || !ReadNumber(in, y))
      return "expected: <finger> <x> <y>";
    e.position = {static_cast<float>(x), static_cast<float>(y)};
  } else if (kind == "mouse") {
    if (!(in >> what)) return "expected down, up or move";
    double x, y;
    if (what == "move") {
      e.kind = InputEvent::Kind::MouseMove;
    } else if (what == "down" || what == "up") {
      e.kind = what == "down" ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      if (!ReadInt(in, e.button) || e.button < 0 || e.button > 2) return "expected a button 0, 1 or 2";
    } else {
      return "expected down, up or move, got " + Quote(what);
    }
    // Shared by all three mouse forms: a move has its position right after the word, a press or
    // release has it after the button number.
    if (!ReadNumber(in, x) || !ReadNumber(in, y)) return "expected: <x> <y>";
    e.position = {static_cast<float>(x), static_cast<float>(y)};
  } else if (kind == "resize") {
    e.kind = InputEvent::Kind::Resize;
    if (!ReadInt(in, e.width) || !ReadInt(in, e.height) || e.width <= 0 || e.height <= 0 || e.width > 16384 ||
        e.height > 16384)
      return "expected: resize <width> <height> (1..16384)";
  } else if (kind == "stick") {
    double x, y;
    if (!ReadNumber(in, x) || !ReadNumber(in, y) || std::fabs(x) > 1 || std::fabs(y) > 1)
      return "expected: stick <x> <y> (each -1..1, y up)";
    e.kind = InputEvent::Kind::Stick;
    e.position = {static_cast<float>(x), static_cast<float>(y)};
  } else if (kind == "app") {
    if (!(in >> what) || (what != "background" && what != "foreground"))
      return "expected: app background|foreground";
    // Both app states use this one kind, and the focused flag tells them apart: true for
    // foreground, false for background.
    e.kind = InputEvent::Kind::Background;
    e.focused = what == "foreground";
  } else if (kind == "focus") {
    if (!(in >> what) || (what != "on" && what != "off")) return "expected: focus on|off";
    e.kind = InputEvent::Kind::Focus;
    e.focused = what == "on";
  } else {
    return "unknown event " + Quote(kind);
  }
  std::string extra;
  // A leftover word makes the whole line bad, so a value too many is reported instead of being
  // silently ignored.
  if (in >> extra) return "unexpected " + Quote(extra) + " at the end";
  return {};
}

// A shot's name becomes a file name in the shots folder, so it may not name a path.
bool IsShotName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

Replay Replay::Parse(const std::string& text, const std::string& source) {
  Replay r;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Some editors start a UTF-8 text with a byte-order mark.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // A # starts a comment anywhere in the line, so no word of an event can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    // getline splits at the line feed only, so text with Windows line ends still has the carriage
    // return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::string first;
    // Blank lines and lines holding only a comment are passed over without a warning, though they
    // still count in the line numbers.
    if (!(in >> first)) continue;
    std::istringstream timeIn(first);
    double t;
    ReplayEvent ev;
    std::string error;
    std::string shot;
    // ReadNumber is tested first, because t has no value when it fails.
    if (!ReadNumber(timeIn, t) || t < 0) {
      error = "expected a time in seconds, got " + Quote(first);
    } else if (std::string kind; !(in >> kind)) {
      error = "no event";
    } else if (kind == "shot") {
      std::string extra;
      if (!(in >> shot) || (in >> extra) || !IsShotName(shot)) {
        error = "expected: shot <name> (letters, digits, - and _)";
        shot.clear();
      }
    } else {
      error = ParseEvent(kind, in, ev.event);
    }
    if (!error.empty()) {
      Log::Warning("Replay " + source + " line " + std::to_string(number) + ": " + error + "; line skipped");
      continue;
    }
    // A non-empty name marks the line as a shot; its time goes with it into the separate list, and
    // no input event is made.
    if (!shot.empty()) {
      r.shots_.push_back({t, shot});
      continue;
    }
    ev.time = t;
    r.events_.push_back(ev);
  }
  // Lines may be written in any order. The sort is stable so that entries with equal times keep
  // their file order: a key down and a key up both at 1.5 stay in that order.
  std::stable_sort(r.events_.begin(), r.events_.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.time < b.time; });
  std::stable_sort(r.shots_.begin(), r.shots_.end(),
                   [](const ReplayShot& a, const ReplayShot& b) { return a.time < b.time; });
  return r;
}

bool Replay::Load(const std::string& path, Replay& out) {
  std::error_code ec;
  // If the size cannot be read, loading still goes on, since the path may name a resource and not
  // a file on disk. A failed load leaves out as it was.
  if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > kLargestReplay) {
    Log::Warning("Replay " + path + ": " + std::to_string(size) + " bytes, more than a replay may hold (" +
                 std::to_string(kLargestReplay) + "); not read");
    return false;
  }
  std::string text;
  if (!Resources::ReadTextAnywhere(path, text)) {
    Log::Warning("Replay " + path + ": file not found");
    return false;
  }
  out = Parse(text, path);
  return true;
}

double Replay::EndTime() const {
  // The last entry is the latest because Parse has sorted the list. With no events and no shots
  // the end is 0.
  double end = events_.empty() ? 0 : events_.back().time;
  return shots_.empty() ? end : std::max(end, shots_.back().time);
}

std::vector<std::string> Replay::TakeDueShots(double now) {
  std::vector<std::string> due;
  // The small tolerance covers rounding in the clock: an entry at 0.1 is still due when now is
  // 0.0999999999999, and does not slip to the next frame. If time jumps ahead, all the shots
  // passed over are returned together, earliest first.
  while (nextShot_ < shots_.size() && shots_[nextShot_].time <= now + 1e-9)
    due.push_back(shots_[nextShot_++].name);
  return due;
}

void Replay::QueueDue(double now, const std::function<bool(const InputEvent&)>& pass) {
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    // The cursor moves on before the filter is asked, so an event that pass refuses is dropped for
    // good, not offered again later. An empty function lets every due event through.
    const InputEvent& e = events_[next_++].event;
    if (!pass || pass(e)) Input::Queue(e);
  }
}

}  // namespace vel
