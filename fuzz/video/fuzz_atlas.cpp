// Atlas descriptions from arbitrary bytes: bad entries are reported and skipped, never a crash.
#include <cstdint>
#include <string_view>

#include "platform/base/log.h"
#include "platform/video/sprite_collection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (vel::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  vel::SpriteCollection c;
  vel::ParseSpriteCollection(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", c);
  for (size_t i = 0; i < c.sprites.size(); ++i) c.SpriteSize(static_cast<int>(i));
  for (auto& clip : c.clips)
    for (int f : clip.frames)
      if (f < 0 || f >= static_cast<int>(c.sprites.size())) __builtin_trap();
  return 0;
}
