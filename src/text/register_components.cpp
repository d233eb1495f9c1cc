#include "text/register_components.h"

#include "platform/core/component_registry.h"
#include "text/rich_text_renderer.h"
#include "text/stm_text.h"
#include "text/ui_text.h"
#include "text/ui_text_renderer.h"

namespace vel {

void RegisterTextComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<UiTextRenderer>("UiTextRenderer");
  r.Add<TextShadow>("TextShadow");
  r.Add<TextOutline>("TextOutline");
  r.Add<TextCanvas>("TextCanvas");
  r.Add<UiText>("UiText");
  r.Add<RichTextRenderer>("RichTextRenderer");
  r.Add<StmText>("StmText");
}

}  // namespace vel
