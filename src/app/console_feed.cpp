#include "app/console_feed.h"

#include "core/debug_c.h"
#include "platform/base/log.h"

namespace vel {

ConsoleFeed::ConsoleFeed() {
  DebugC::Instance();
  listener_ = Log::AddListener([this](const LogLine& l) {
    Add(std::string(l.level == LogLevel::Warning ? "[warning] " : "") + l.text);
  });
}

ConsoleFeed::~ConsoleFeed() { Log::RemoveListener(listener_); }

void ConsoleFeed::Add(const std::string& line) {
  lines_.push_back(line);
  if (lines_.size() > kLines) lines_.pop_front();
  DebugC* console = DebugC::instance.Get();
  if (!console) return;  // gone with its world
  // The console keeps all it is given: it is given the last lines only.
  console->InitLog(Color::Clear());
  for (const std::string& l : lines_) console->AddLog(l, false);
}

}  // namespace vel
