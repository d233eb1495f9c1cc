#pragma once
// Inside the GUI layer: the state of the pass that is running (ImGui's frame, layout, colour).
#include <imgui.h>

#include <vector>

#include "platform/base/math.h"

namespace vel::GuiState {

struct Group {
  bool horizontal = false;
  ImVec2 origin{0, 0};
  ImVec2 cursor{0, 0};
  ImVec2 extent{0, 0};  // size taken so far
  float margin = 0;     // of the last item, kept between neighbours
  bool empty = true;
};

struct Pass {
  bool active = false;
  ImFont* font = nullptr;
  float fontBaseSize = 16;
  Color color = Color::White();
  std::vector<Group> groups;  // the outermost vertical flow first
  ImVec2 display{0, 0};
  ImVec2 lastMin{0, 0}, lastMax{0, 0};  // the last laid-out item
  int widget = 0;                       // buttons drawn so far by the current component
};

Pass& Current();
// Before each component's OnGui: layout from the top left, colour white.
void BeginComponent();

}  // namespace vel::GuiState
