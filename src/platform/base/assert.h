#pragma once
// The tier for programmer mistakes (bad content is a warning line instead). A failed VEL_ASSERT writes
// "assert failed at FILE:LINE: MESSAGE (CONDITION)" to the log; debug builds and the tests then abort, a
// release build writes each place's line once and goes on with the neutral result the caller gives.
#include <string_view>

namespace vel {

enum class AssertMode { Abort, LogOnce };

namespace Assert {
AssertMode Mode();
void SetMode(AssertMode mode);
// The handler VEL_ASSERT calls; `reported` is the calling place's own once-flag.
void Failed(const char* condition, std::string_view message, const char* file, int line, bool& reported);
}  // namespace Assert

}  // namespace vel

#define VEL_ASSERT(condition, message)                                                   \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      static bool velAssertReported = false;                                             \
      ::vel::Assert::Failed(#condition, message, __FILE__, __LINE__, velAssertReported); \
    }                                                                                    \
  } while (false)
