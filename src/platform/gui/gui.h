#pragma once
// The immediate-mode GUI the game draws with in OnGui (over Dear ImGui): styles from a default skin,
// labels, boxes and buttons in a rectangle or laid out in horizontal and vertical groups, and a GUI
// colour that tints what follows. Rectangles are in pixels with the origin at the TOP left, x to the
// right and y down, as screen GUIs are laid out. Calls outside a GUI pass do nothing.
#include <string>

#include "platform/base/math.h"

namespace vel {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct GuiStyle {
  int fontSize = 0;  // pixels; 0 takes the skin's default size
  bool wordWrap = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor = Color::White();
  Color background = Color::Clear();  // drawn behind the content when not transparent
  Color hoverBackground = Color::Clear();
  Color activeBackground = Color::Clear();
  float padding = 0;  // pixels between the edge and the text
  float margin = 0;   // pixels between laid-out neighbours
};

// The default styles. Copy one and change what differs: `GuiStyle s = GuiSkin::Button(); s.fontSize = 30;`
namespace GuiSkin {
GuiStyle Label();
GuiStyle Box();
GuiStyle Button();
int DefaultFontSize();
}  // namespace GuiSkin

namespace Gui {
// Tints text and backgrounds of everything drawn after it in this pass (white leaves them as they are).
void SetColor(Color color);
Color GetColor();

void Label(const Rect& rect, const std::string& text, const GuiStyle& style = GuiSkin::Label());
void Box(const Rect& rect, const std::string& text, const GuiStyle& style = GuiSkin::Box());
// True in the pass in which a press that began on the button is released over it.
bool Button(const Rect& rect, const std::string& text, const GuiStyle& style = GuiSkin::Button());

// True while a GUI pass runs (OnGui is being called).
bool InPass();
}  // namespace Gui

// Automatic layout: items follow each other down the screen from the top left, or side by side
// inside a horizontal group. A group is sized by what it holds.
namespace GuiLayout {
void BeginHorizontal();
void EndHorizontal();
void BeginVertical();
void EndVertical();
void Label(const std::string& text, const GuiStyle& style = GuiSkin::Label());
void Box(const std::string& text, const GuiStyle& style = GuiSkin::Box());
bool Button(const std::string& text, const GuiStyle& style = GuiSkin::Button());
// Where the last laid-out item (or group) went.
Rect LastRect();
}  // namespace GuiLayout

}  // namespace vel
