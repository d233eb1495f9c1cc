#pragma once
// An on-screen log console for development: one shared instance collects lines passed to AddLog and
// draws them over the game, either as plain text with a dark shadow, or as a wrapped box under three
// buttons (hide, hide for the rest of the run, clear). No screen of the game writes to it.
#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/gui/gui.h"

namespace vel {

class DebugC : public Component {
 public:
  static inline Ref<DebugC> instance;
  static inline std::string logLocal;

  bool hideOnSession = false;
  bool visibleLog = true;
  Color _color{1, 235 / 255.0f, 4 / 255.0f, 1};
  bool _isBgd = false;
  GuiStyle boxStyle, labelStyle, buttonStyle;

  // The registered console, or a new object "logConsoleObj" with one (null without a world).
  static DebugC* Instance();
  static bool IsInstance() { return instance != nullptr; }

  const std::string& Text() const { return logLocal; }
  bool HideOnSession() const { return hideOnSession; }
  void SetHideOnSession(bool v) { hideOnSession = v; }
  void SetHide(bool v) { visibleLog = !v; }

  // Empties the text; a colour other than transparent black becomes the text colour.
  void InitLog(Color color);
  void AddLog(const std::string& text, bool isBgd);
  void Clear();

  void OnCreate() override;
  void OnGui() override;

  static void Fields(FieldTable<DebugC>& t);
};

void RegisterDebugComponents();

}  // namespace vel
