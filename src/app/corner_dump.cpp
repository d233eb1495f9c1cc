/*
 * Reads the parents' corner out of the live menu and turns it into one JSON value. It walks from
 * the menu to the corner's icon object, then to the screen on show, then to that screen's buttons;
 * a missing link at the start gives null, while a missing screen gives an empty button list.
 */
#include "app/corner_dump.h"

#include "core/m_ctrl.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "menu/parents_corner.h"
#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "platform/core/utf.h"

namespace vel {

JsonValue CornerDump() {
  MainMenu* menu = MCtrl::mainMenu.Get();
  Transform* iconTrf = menu ? menu->transform()->Find(ParentsCorner::kObjectName) : nullptr;
  ParentsCorner* corner = iconTrf ? iconTrf->gameObject()->GetComponent<ParentsCorner>() : nullptr;
  if (!corner) return nullptr;
  JsonValue out = {{"open", corner->IsOpen()}, {"answer", corner->Answer()}};
  const BtnHelper* focused = corner->Focused();
  out["focused"] = focused ? JsonValue(focused->name()) : JsonValue();
  Transform* screen = nullptr;
  // Both names are tried and the last match wins; a screen already marked destroyed is passed
  // over.
  for (const char* name : {"parentsGateObj", "parentsScrObj"})
    if (Transform* t = menu->transform()->Find(name); t && !t->gameObject()->IsDestroyed()) screen = t;
  out["screen"] = screen ? JsonValue(screen->gameObject()->name) : JsonValue();
  JsonValue buttons = JsonValue::Array();
  if (screen) {
    // With the menu at x 100, a box edge at x 130 is written as 30.
    const Vector3 centre = menu->transform()->Position();
    for (BtnHelper* b : screen->gameObject()->GetComponentsInChildren<BtnHelper>()) {
      const BoxCollider* box = b->boxColl.Get();
      const Aabb a = box ? box->Bounds() : Aabb{};
      buttons.push_back(
          {{"name", b->name()},
           {"text", Utf16ToUtf8(b->GetText())},
           {"box", {a.min.x - centre.x, a.min.y - centre.y, a.max.x - centre.x, a.max.y - centre.y}}});
    }
  }
  out["buttons"] = buttons;
  return out;
}

}  // namespace vel
