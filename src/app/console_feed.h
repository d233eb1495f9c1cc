#pragma once
// Feeds the log's lines to the on-screen debug console (--console): the last lines, the developer's trace
// among them, drawn over the game while it lives.
#include <deque>
#include <string>

namespace vel {

class ConsoleFeed {
 public:
  static constexpr size_t kLines = 24;

  // Creates the console in the current world (after the scene is loaded) and starts feeding it.
  ConsoleFeed();
  ~ConsoleFeed();
  ConsoleFeed(const ConsoleFeed&) = delete;
  ConsoleFeed& operator=(const ConsoleFeed&) = delete;

 private:
  void Add(const std::string& line);

  int listener_ = 0;
  std::deque<std::string> lines_;
};

}  // namespace vel
