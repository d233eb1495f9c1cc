// Replay text from arbitrary bytes: bad lines are reported and skipped, never a crash.
#include <cstdint>
#include <string>

#include "app/replay.h"
#include "platform/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (vel::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  vel::Replay r = vel::Replay::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  r.QueueDue(1e9);
  vel::Input::NewFrame();
  return 0;
}
