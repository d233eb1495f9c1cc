#include "platform/core/fatal_error.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vel {
namespace {

std::map<std::string, std::string> env;
const char* FakeEnv(const char* var) {
  auto it = env.find(var);
  return it == env.end() ? nullptr : it->second.c_str();
}

// A message box only where it can be seen: a display named, and a video driver that shows things.
TEST(FatalErrorTest, ABoxOnlyWhereAWindowCouldShow) {
  const struct {
    const char* name;
    std::map<std::string, std::string> vars;
    bool box;
  } cases[] = {
      {"X11", {{"DISPLAY", ":0"}}, true},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {"no display", {}, false},
      {"empty ones", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
      {"the dummy driver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}}, false},
      {"the offscreen driver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "offscreen"}}, false},
      {"x11 asked for", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "x11"}}, true},
  };
  for (const auto& c : cases) {
    env = c.vars;
    EXPECT_EQ(FatalError::CanShowBox(FakeEnv), c.box) << c.name;
  }
}

}  // namespace
}  // namespace vel
