#include "platform/base/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/log.h"

namespace vel {
namespace {

#ifdef NDEBUG
AssertMode mode = AssertMode::LogOnce;
#else
AssertMode mode = AssertMode::Abort;
#endif

// The file from the source tree's root ("src/platform/core/world.h"), not as the compiler was given it.
std::string_view SourcePath(std::string_view file) {
  size_t from = 0;
  for (std::string_view root : {"/src/", "/tests/"}) {
    const size_t at = file.rfind(root);
    if (at != std::string_view::npos && at + 1 > from) from = at + 1;
  }
  return file.substr(from);
}

}  // namespace

namespace Assert {

AssertMode Mode() { return mode; }
void SetMode(AssertMode m) { mode = m; }

void Failed(const char* condition, std::string_view message, const char* file, int line, bool& reported) {
  if (reported && mode == AssertMode::LogOnce) return;
  reported = true;
  const std::string text = "assert failed at " + std::string(SourcePath(file)) + ":" + std::to_string(line) +
                           ": " + std::string(message) + " (" + condition + ")";
  Log::Warning(text);
  if (mode == AssertMode::LogOnce) return;
  // The console may be muted; the reason must still reach whoever reads the crash.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

}  // namespace Assert
}  // namespace vel
