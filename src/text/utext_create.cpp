/*
 * Instantiates a text prefab and hands back the view component found on it, of the rich-text or
 * the UI kind. Two static flags, read on each call, pick the template, so a caller sets them
 * beforehand. The last template name and its path stay in static members shared between calls.
 * Failures are logged as warnings and yield null.
 */
#include "text/utext_create.h"

#include "core/m_ctrl.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "text/stm_text.h"
#include "text/ui_text.h"
#include "text/ui_text_renderer.h"

namespace vel {
namespace {

constexpr std::string_view kTemplateFolder = "Prefabs/Common/";

const char* TemplateFor(bool stm, bool newFont) {
  if (stm) return newFont ? "TextSTM" : "TextSTMnoto";
  return newFont ? "TextUI" : "TextUInoto";
}

}  // namespace

IBrellinText* UTextCreate::CreateUiTextGO(GameObject* parent, std::string_view name, bool isCanvas) {
  World* world = parent != nullptr ? parent->world() : World::Current();
  if (world == nullptr) {
    Log::Warning("CreateUiTextGO: no world to create the text \"" + std::string(name) + "\" in");
    return nullptr;
  }
  const std::string prefName = TemplateFor(isSTM, MCtrl::isNewFont);
  // The path is rebuilt and the counter raised on a change of name: two "TextUI" calls in a row
  // count one load, a "TextUInoto" call after them a second.
  if (prefName != textPrefName) {
    textPref = std::string(kTemplateFolder) + prefName;
    ++templateLoads_;
  }
  textPrefName = prefName;

  GameObject* go = world->Instantiate(textPref, nullptr);
  if (go == nullptr) {
    Log::Warning(textPref + ": text template missing; the text \"" + std::string(name) + "\" is not created");
    return nullptr;
  }
  go->name = std::string(name);
  if (parent != nullptr) go->transform()->SetParent(parent->transform(), true);

  IBrellinText* view = nullptr;
  if (isSTM) {
    view = go->GetComponent<StmText>();
  } else if (UiText* ui = go->GetComponent<UiText>()) {
    view = ui;
    if (isCanvas) {
      ui->SetEnableCanvas(true);
      if (TextCanvas* canvas = go->GetComponent<TextCanvas>()) canvas->overrideSorting = true;
    }
  }
  if (view == nullptr) Log::Warning(textPref + ": the template has no text view of the kind asked for");
  // Done after SetParent, so the offset is measured from the parent.
  go->transform()->SetLocalPosition({0, 0, -1});
  return view;
}

}  // namespace vel
