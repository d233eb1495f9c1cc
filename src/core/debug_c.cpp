/*
 * Collects log lines in a shared string and draws them in the GUI pass. The console is made on
 * first request or registers itself when created, and a second one removes its own object. Adding
 * a line makes the text visible again, but the session switch still suppresses drawing.
 */
#include "core/debug_c.h"

#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/world.h"

namespace vel {

void DebugC::Fields(FieldTable<DebugC>& t) {
  t.Add("hideOnSession", &DebugC::hideOnSession);
  t.Add("visibleLog", &DebugC::visibleLog);
  t.Add("_color", &DebugC::_color);
  t.Add("_isBgd", &DebugC::_isBgd);
}

DebugC* DebugC::Instance() {
  if (DebugC* c = instance.Get()) return c;
  World* world = World::Current();
  if (!world) return nullptr;
  GameObject* go = world->CreateObject("logConsoleObj");
  DebugC* console = go->AddComponent<DebugC>();
  // Without this, a second call before the deferred creation would find no instance and make
  // another object. OnCreate accepts the early assignment because `existing` is then this console.
  instance = console;  // also done at its creation; a world still loading defers that
  return console;
}

void DebugC::OnCreate() {
  if (DebugC* existing = instance.Get(); existing && existing != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void DebugC::InitLog(Color color) {
  logLocal.clear();
  if (!(color == Color::Clear())) _color = color;
}

// The last call decides the look of the whole text, not just of its own line.
void DebugC::AddLog(const std::string& text, bool isBgd) {
  logLocal += text;
  logLocal += '\n';
  visibleLog = true;
  _isBgd = isBgd;
}

void DebugC::Clear() {
  visibleLog = false;
  InitLog(Color::Clear());
}

void DebugC::OnGui() {
  if (!visibleLog || hideOnSession) return;
  float h = static_cast<float>(Screen::Height());
  float w = static_cast<float>(Screen::Width());
  // Styles are rebuilt on each draw, so the fonts follow the screen: a height of 1080 gives 44 for
  // buttons and 43 for labels.
  buttonStyle = GuiSkin::Button();
  buttonStyle.fontSize = static_cast<int>(h * 0.041f);
  labelStyle = GuiSkin::Label();
  labelStyle.fontSize = static_cast<int>(h * 0.04f);
  boxStyle = GuiSkin::Box();
  boxStyle.fontSize = static_cast<int>(h * 0.04f);
  boxStyle.wordWrap = true;
  boxStyle.alignment = TextAnchor::UpperLeft;

  if (_isBgd) {
    GuiLayout::BeginHorizontal();
    if (GuiLayout::Button("HIDE", buttonStyle)) visibleLog = false;
    if (GuiLayout::Button("HIDE_Ex", buttonStyle)) hideOnSession = true;
    if (GuiLayout::Button("CLEAR", buttonStyle)) {
      visibleLog = false;
      InitLog(Color::Clear());
    }
    GuiLayout::EndHorizontal();
    GuiLayout::BeginVertical();
    Gui::SetColor(_color);
    GuiLayout::Label(logLocal, boxStyle);
    GuiLayout::EndVertical();
    return;
  }
  float f = static_cast<float>(labelStyle.fontSize);
  // The shadow goes first so that the coloured text covers it; a font size of 43 shifts it by
  // about 2 pixels.
  Gui::SetColor(Color::Black());
  Gui::Label({f * 0.05f, f * 0.05f, w, h}, logLocal, labelStyle);
  Gui::SetColor(_color);
  Gui::Label({0, 0, w, h}, logLocal, labelStyle);
}

void RegisterDebugComponents() { ComponentRegistry::Instance().Add<DebugC>(); }

}  // namespace vel
