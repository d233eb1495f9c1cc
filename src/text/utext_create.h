#pragma once
// Makes text objects from the templates under "Prefabs/Common/": UI text views unless isSTM is set.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "text/ibrellin_text.h"
#include "text/register_components.h"

namespace vel {

class UTextCreate : public Component {
 public:
  static inline bool isSTM = false;

  // Markup for colouring part of a text, for whichever view the factory makes now.
  static std::u16string_view ColorOpenTag() { return isSTM ? u"<c=" : u"<color="; }
  static std::u16string_view ColorCloseTag() { return isSTM ? u"</c>" : u"</color>"; }

  // A new text object named `name` under `parent` (the scene root when null) at local position
  // (0, 0, -1). Null, with a warning, when the template is missing.
  static IBrellinText* CreateUiTextGO(GameObject* parent, std::string_view name, bool isCanvas);

  // How many times a template was loaded (each change of template name loads one).
  static int TemplateLoads() { return templateLoads_; }
  static const std::string& TemplateName() { return textPrefName; }

 private:
  static inline std::string textPref;  // resource path of the loaded template
  static inline std::string textPrefName;
  static inline int templateLoads_ = 0;
};

}  // namespace vel
