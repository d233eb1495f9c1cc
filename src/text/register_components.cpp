/*
 * Adds the text components to the one shared ComponentRegistry, so it has to run before anything
 * looks one of them up there.
 */
#include "text/register_components.h"

#include "platform/core/component_registry.h"
#include "text/rich_text_renderer.h"
#include "text/stm_text.h"
#include "text/ui_text.h"
#include "text/ui_text_renderer.h"

namespace vel {

void RegisterTextComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<UiTextRenderer>();
  r.Add<TextShadow>();
  r.Add<TextOutline>();
  r.Add<TextCanvas>();
  r.Add<UiText>();
  r.Add<RichTextRenderer>();
  r.Add<StmText>();
}

}  // namespace vel
