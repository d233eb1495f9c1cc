#pragma once
// Writes the input a run's frames receive as a replay file (see replay.h), one line an event, timed by
// the game time of the frame that received it; played back with --replay, the events reach the same
// frames. Written as the run goes, so a run that ends badly keeps what it played.
//   ReplayRecorder recorder;
//   recorder.Open("play.txt", world);  // after the devices' and a replay's input hooks
#include <cstdio>
#include <string>

#include "platform/core/input.h"

namespace vel {

class World;

class ReplayRecorder {
 public:
  ReplayRecorder() = default;
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Creates the file (a header comment naming the screen size) and records every frame's queued events
  // from the world's input phase. False, with the reason in `error`, when the file cannot be written.
  bool Open(const std::string& path, World& world, std::string& error);
  void Close();

  // One event as its replay line, without the line break.
  static std::string Line(double time, const InputEvent& e);

 private:
  void Record(double time);

  std::FILE* file_ = nullptr;
  std::string path_;
  World* world_ = nullptr;
  int hook_ = 0;
  bool failed_ = false;
};

}  // namespace vel
