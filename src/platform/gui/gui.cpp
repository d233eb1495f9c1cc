/*
 * Draws labels, boxes and buttons through ImGui's draw list and works out where laid-out items go.
 * Everything reads or changes the pass record behind P(): colour, font, button counter and the
 * stack of layout groups. The Gui functions use the rectangle they are given; the GuiLayout ones
 * measure the text, reserve a spot with Place and then share the same drawing helpers. BeginGroup
 * and EndGroup must be paired, since a group takes up room in its parent only when it ends.
 */
#include "platform/gui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "platform/gui/gui_state.h"

namespace vel {
namespace {

constexpr int kDefaultFontSize = 16;

GuiState::Pass& P() { return GuiState::Current(); }

ImU32 Tinted(Color c) {
  // The tint multiplies channel by channel, alpha included, so a tint with alpha 0.5 also halves
  // the opacity of a background.
  Color g = P().color;
  return ImGui::GetColorU32(ImVec4(c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a));
}

float FontSize(const GuiStyle& s) {
  return static_cast<float>(s.fontSize > 0 ? s.fontSize : kDefaultFontSize);
}

ImVec2 TextSize(const std::string& text, const GuiStyle& s, float wrapWidth) {
  // Empty text takes no room at all, while text without a font still keeps the height of one line.
  if (!P().font || text.empty()) return {0, text.empty() ? 0 : FontSize(s)};
  // A wrap width of 0 means no wrapping to ImGui, so a wrapped style is held to at least 1 pixel
  // even when padding has used up the width.
  return P().font->CalcTextSizeA(FontSize(s), FLT_MAX, s.wordWrap ? std::max(wrapWidth, 1.0f) : 0.0f,
                                 text.c_str(), text.c_str() + text.size());
}

void DrawText(const ImRect& box, const std::string& text, const GuiStyle& s) {
  if (text.empty() || !P().font) return;
  ImRect inner(box.Min.x + s.padding, box.Min.y + s.padding, box.Max.x - s.padding, box.Max.y - s.padding);
  float wrap = s.wordWrap ? std::max(inner.GetWidth(), 1.0f) : 0.0f;
  ImVec2 size = TextSize(text, s, inner.GetWidth());
  int a = static_cast<int>(s.alignment);
  // TextAnchor runs in rows of three, so its order matters here: MiddleRight is 5, 5 % 3 = 2 gives
  // fx = 1 and 5 / 3 = 1 gives fy = 0.5.
  float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;  // 0, 0.5, 1 across and down
  ImVec2 pos(inner.Min.x + (inner.GetWidth() - size.x) * fx, inner.Min.y + (inner.GetHeight() - size.y) * fy);
  if (a % 3 == 0) pos.x = inner.Min.x;
  if (a / 3 == 0) pos.y = inner.Min.y;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // Clipping uses the whole box, not the padded inner one: text that is too long may run into the
  // padding but not past the edge.
  ImVec4 clip(box.Min.x, box.Min.y, box.Max.x, box.Max.y);
  dl->AddText(P().font, FontSize(s), pos, Tinted(s.textColor), text.c_str(), text.c_str() + text.size(), wrap,
              &clip);
}

void DrawBackground(const ImRect& box, Color c) {
  if (c.a <= 0) return;
  ImGui::GetWindowDrawList()->AddRectFilled(box.Min, box.Max, Tinted(c), 3.0f);
}

ImRect ToImRect(const Rect& r) { return ImRect(r.x, r.y, r.x + r.width, r.y + r.height); }

bool ButtonAt(const ImRect& box, const std::string& text, const GuiStyle& s) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Buttons are told apart by their order in the component's OnGui, which repeats every pass.
  ImGuiID id = window->GetID(P().widget++);
  ImGui::ItemSize(ImVec2(0, 0));
  bool pressed = false, hovered = false, held = false;
  // ItemAdd can refuse a box that is clipped away; the button then skips its input handling and
  // reports no press.
  if (ImGui::ItemAdd(box, id)) pressed = ImGui::ButtonBehavior(box, id, &hovered, &held);
  // Held wins over hovered, and a state whose colour is fully transparent falls through to the
  // next, so a style that sets only background keeps it throughout.
  Color bg = held && s.activeBackground.a > 0     ? s.activeBackground
             : hovered && s.hoverBackground.a > 0 ? s.hoverBackground
                                                  : s.background;
  DrawBackground(box, bg);
  DrawText(box, text, s);
  return pressed;
}

// Room for one laid-out item: where it goes, and the group advances past it.
ImRect Place(ImVec2 size, float margin) {
  auto& groups = P().groups;
  if (groups.empty()) groups.push_back({});
  GuiState::Group& g = groups.back();
  // Neighbouring margins overlap instead of adding up: 4 next to 6 leaves a gap of 6. The first
  // item of a group gets no gap.
  float gap = g.empty ? 0 : std::max(g.margin, margin);
  ImVec2 at = g.cursor;
  if (g.horizontal)
    at.x += gap;
  else
    at.y += gap;
  ImRect r(at, ImVec2(at.x + size.x, at.y + size.y));
  if (g.horizontal) {
    g.cursor.x = r.Max.x;
    g.extent.x = r.Max.x - g.origin.x;
    g.extent.y = std::max(g.extent.y, size.y);
  } else {
    g.cursor.y = r.Max.y;
    // Along the flow the extent runs from the origin and so includes the gaps; across it, the
    // largest item counts. Two items 20 and 30 high with margin 4 make a vertical group 54 high.
    g.extent.y = r.Max.y - g.origin.y;
    g.extent.x = std::max(g.extent.x, size.x);
  }
  g.margin = margin;
  g.empty = false;
  P().lastMin = r.Min;
  P().lastMax = r.Max;
  return r;
}

// Width left for a wrapped item at the current layout position.
float AvailableWidth() {
  auto& groups = P().groups;
  float x = groups.empty() ? 0 : groups.back().cursor.x;
  return std::max(P().display.x - x, 1.0f);
}

ImVec2 LaidOutSize(const std::string& text, const GuiStyle& s) {
  float avail = AvailableWidth() - 2 * s.margin;
  // Text wraps inside both margin and padding. On an 800 pixel display at x = 0, margin 4 and
  // padding 2 leave 792 for the item and 788 for its text.
  ImVec2 t = TextSize(text, s, avail - 2 * s.padding);
  ImVec2 size(t.x + 2 * s.padding, t.y + 2 * s.padding);
  if (s.wordWrap) size.x = std::max(avail, size.x);  // a wrapped item takes the row
  return size;
}

void BeginGroup(bool horizontal) {
  if (!P().active) return;
  auto& groups = P().groups;
  if (groups.empty()) groups.push_back({});
  GuiState::Group& parent = groups.back();
  GuiState::Group g;
  g.horizontal = horizontal;
  g.origin = parent.cursor;
  if (!parent.empty) {  // start past the gap the parent keeps
    if (parent.horizontal)
      g.origin.x += parent.margin;
    else
      g.origin.y += parent.margin;
  }
  g.cursor = g.origin;
  // This comes last because parent refers into the same vector, and push_back may move its
  // elements.
  groups.push_back(g);
}

// The outermost group is never popped. Passing margin 0 to Place makes the gap equal the parent's
// last margin, the same offset BeginGroup added to the origin, so the reserved rectangle lines up
// with the children already drawn.
void EndGroup() {
  auto& groups = P().groups;
  if (!P().active || groups.size() < 2) return;  // unbalanced End: ignored
  GuiState::Group g = groups.back();
  groups.pop_back();
  // The group is one item of its parent, placed where it began (past the parent's gap).
  Place(g.extent, 0);
}

}  // namespace

namespace GuiSkin {
int DefaultFontSize() { return kDefaultFontSize; }
GuiStyle Label() {
  GuiStyle s;
  s.wordWrap = true;
  s.padding = 2;
  s.margin = 4;
  return s;
}
GuiStyle Box() {
  GuiStyle s;
  s.alignment = TextAnchor::UpperCenter;
  s.background = {0.1f, 0.1f, 0.1f, 0.75f};
  s.padding = 6;
  s.margin = 4;
  return s;
}
GuiStyle Button() {
  GuiStyle s;
  s.alignment = TextAnchor::MiddleCenter;
  s.background = {0.32f, 0.32f, 0.36f, 0.92f};
  s.hoverBackground = {0.45f, 0.45f, 0.5f, 0.95f};
  s.activeBackground = {0.2f, 0.2f, 0.24f, 1.0f};
  s.padding = 6;
  s.margin = 4;
  return s;
}
}  // namespace GuiSkin

namespace Gui {
void SetColor(Color color) { P().color = color; }
Color GetColor() { return P().color; }
bool InPass() { return P().active; }

void Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
  if (!P().active) return;
  ImRect box = ToImRect(rect);
  DrawBackground(box, style.background);
  DrawText(box, text, style);
}

// Differs from Label only in the default style declared for it.
void Box(const Rect& rect, const std::string& text, const GuiStyle& style) { Label(rect, text, style); }

bool Button(const Rect& rect, const std::string& text, const GuiStyle& style) {
  if (!P().active) return false;
  return ButtonAt(ToImRect(rect), text, style);
}
}  // namespace Gui

namespace GuiLayout {
void BeginHorizontal() { BeginGroup(true); }
void EndHorizontal() { EndGroup(); }
void BeginVertical() { BeginGroup(false); }
void EndVertical() { EndGroup(); }

void Label(const std::string& text, const GuiStyle& style) {
  if (!P().active) return;
  ImRect box = Place(LaidOutSize(text, style), style.margin);
  DrawBackground(box, style.background);
  DrawText(box, text, style);
}

void Box(const std::string& text, const GuiStyle& style) { Label(text, style); }

bool Button(const std::string& text, const GuiStyle& style) {
  if (!P().active) return false;
  GuiStyle s = style;
  // Wrapping is turned off in a copy of the style, because LaidOutSize would otherwise stretch the
  // button across the rest of the row.
  s.wordWrap = false;
  return ButtonAt(Place(LaidOutSize(text, s), s.margin), text, s);
}
Rect LastRect() {
  const auto& p = P();
  return {p.lastMin.x, p.lastMin.y, p.lastMax.x - p.lastMin.x, p.lastMax.y - p.lastMin.y};
}
}  // namespace GuiLayout

}  // namespace vel
