#pragma once
// A replay: a text file of timed input events, one a line, played into the input queue at the frame
// whose game time reaches the event's time. Lines:
//   <seconds> key down|up <Key>                      Key: Up Down Left Right W A S D Space Return
//                                                    RightControl Escape F11 F12 LeftAlt
//   <seconds> touch began|moved|stationary|ended|cancelled <finger> <x> <y>
//   <seconds> mouse down|up <button> <x> <y>          button 0 = primary
//   <seconds> mouse move <x> <y>
//   <seconds> resize <width> <height>
//   <seconds> focus on|off
//   <seconds> shot <name>                            a screenshot <name>.png into the shots folder
//                                                    (name: letters, digits, - and _)
// Positions are pixels with the origin at the bottom left. '#' starts a comment; blank lines are
// skipped. A bad line is reported with its number and skipped.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace vel {

struct ReplayEvent {
  double time = 0;
  InputEvent event;
};

struct ReplayShot {
  double time = 0;
  std::string name;
};

class Replay {
 public:
  // Parses replay text; `source` names it in warnings.
  static Replay Parse(const std::string& text, const std::string& source);
  static bool Load(const std::string& path, Replay& out);

  const std::vector<ReplayEvent>& Events() const { return events_; }
  // Queues every event whose time is at or before `now` that has not been queued yet; `pass`, when
  // given, sees each first and keeps from the game those it answers false to.
  void QueueDue(double now, const std::function<bool(const InputEvent&)>& pass = {});
  bool Finished() const { return next_ >= events_.size(); }
  double EndTime() const;

  const std::vector<ReplayShot>& Shots() const { return shots_; }
  // The names of the screenshots whose time is at or before `now` that have not been taken yet.
  std::vector<std::string> TakeDueShots(double now);

 private:
  std::vector<ReplayEvent> events_;
  std::vector<ReplayShot> shots_;
  size_t next_ = 0, nextShot_ = 0;
};

}  // namespace vel
