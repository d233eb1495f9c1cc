/*
 * Builds the title screen's row of level cards and keeps it in step with the child's progress.
 * AddTo sets the journey and menu before the first Rebuild, which uses both. From then on OnFrame
 * drives the row: it compares the reached levels and their stars with built_, calls Rebuild when
 * they differ, and otherwise calls Layout when the screen size or the visibility changed. Rebuild
 * makes the cards and ends in Layout, which just moves and scales them. A click goes from a card's
 * BtnHelper to LevelCard::Play, which either resumes the current level or loads one.
 */
#include "journey/level_row.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "journey/journey.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "menu/menu_keys.h"
#include "menu/parents_corner.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/box_collider.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

using Json = nlohmann::json;

constexpr float kHiddenDepth = 100;
constexpr float kCardSize = 3.4f;  // the card's side on a wide screen
constexpr float kCardGap = 0.8f;

// Gives a null value when the file cannot be read and a discarded one when it does not parse (the
// false turns parse exceptions off); both fail the is_object() test that follows.
Json ReadJson(const std::string& path) {
  std::string text;
  if (!Resources::ReadText(path, text)) return Json();
  return Json::parse(text, nullptr, false);
}

// The first sprite a template draws, on itself or a child.
bool FirstSprite(const Json& t, LevelRow::Picture& out) {
  if (!t.is_object()) return false;
  // Own components come before children, and children go depth first in file order. `out` changes
  // only on a match, so after false it still holds the caller's defaults.
  for (const Json& c : t.value("components", Json::array()))
    if (c.is_object() && c.value("type", "") == "Sprite" && c.contains("spriteName")) {
      out.collection = c.value("collection", out.collection);
      out.sprite = c.value("spriteName", out.sprite);
      return true;
    }
  for (const Json& ch : t.value("children", Json::array()))
    if (FirstSprite(ch, out)) return true;
  return false;
}

}  // namespace

// Any step that finds nothing leaves the default Picture: fewer than three bundles, no asset in
// the last one, an unreadable root, or no sprite under it.
LevelRow::Picture LevelRow::PictureOf(const std::vector<std::string>& bundles) {
  Picture p;
  if (bundles.size() < 3) return p;
  // The friends come last; bundles stay loaded, so the level loads as quickly later.
  AssetBundle* b = AssetBundle::LoadFromFile(LevelList::BundlePath(bundles.back()));
  if (!b || b->GetAllAssetNames().empty()) return p;
  const Json root = ReadJson(b->AssetPath(b->GetAllAssetNames().front()) + ".json");
  if (!root.is_object()) return p;
  for (const Json& child : root.value("children", Json::array())) {
    if (!child.is_object()) continue;
    // A child may carry its sprite itself or name a template that does. One step of template is
    // followed; a template named inside that template is not.
    if (FirstSprite(child, p)) return p;
    const std::string t = child.value("template", "");
    if (!t.empty() && FirstSprite(ReadJson(t + ".json"), p)) return p;
  }
  return p;
}

GameObject* LevelRow::AddTo(Journey& journey) {
  MainMenu* menu = MCtrl::mainMenu.Get();
  World* w = journey.world();
  if (!menu || !w) return nullptr;
  GameObject* go = w->CreateObject(kObjectName, menu->transform());
  auto* row = go->AddComponent<LevelRow>();
  row->journey_ = &journey;
  row->menu_ = menu;
  row->Rebuild();
  return go;
}

// Replaces all the cards instead of patching one, so a single new star remakes the row. Without a
// journey or world it returns before touching the old cards.
void LevelRow::Rebuild() {
  Journey* j = journey_.Get();
  World* w = world();
  if (!j || !w) return;
  for (auto& c : cards_)
    if (c) w->Destroy(c.Get());
  cards_.clear();
  built_.clear();
  int n = 0;
  for (const LevelEntry& level : j->Levels()) {
    if (!j->Kept().Reached(level.name)) continue;
    const int stars = j->Kept().Stars(level.name);
    // OnFrame builds the same text, such as "winter:2", with the same filter and order. If the two
    // drifted apart, the row would be rebuilt every frame.
    built_.push_back(level.name + ":" + std::to_string(stars));
    // Numbers count reached levels, not places in the journey: with A and C reached but not B, C's
    // card is "Level2".
    GameObject* card = w->CreateObject("Level" + std::to_string(++n), transform());
    auto* frame = card->AddComponent<SlicedSprite>();
    frame->collection = "Menu";
    frame->spriteName = "text_plate";
    frame->dimensions = {kCardSize * 16, kCardSize * 16};
    frame->SetColor({0.16f, 0.24f, 0.44f, 0.85f});  // night blue: reads on the snow and the sky
    frame->BoundsChanged();
    auto* box = card->AddComponent<BoxCollider>();
    box->size = {kCardSize, kCardSize, 0};
    box->Refresh();
    auto* click = card->AddComponent<LevelCard>();
    click->level = level.name;
    click->journey = j;
    click->menu = menu_;
    auto* button = card->AddComponent<BtnHelper>();
    button->boxColl = box;
    // The card is looked up through its Ref at click time, so a null one makes the click do
    // nothing.
    button->OnClick = [card = Ref<LevelCard>(click)] {
      if (LevelCard* c = card.Get()) c->Play();
    };
    const Picture pic = PictureOf(level.bundles);
    GameObject* picture = w->CreateObject("Picture", card->transform());
    auto* s = picture->AddComponent<Sprite>();
    s->collection = pic.collection;
    s->spriteName = pic.sprite;
    // Standing on the card above its stars (characters stand on their feet), a little smaller than in play.
    picture->transform()->SetLocalPosition({0, -0.85f, -0.1f});
    picture->transform()->SetLocalScale({0.8f, 0.8f, 1});
    // Stars along the bottom edge, as many as friends were helped there.
    for (int i = 0; i < stars; ++i) {
      GameObject* star = w->CreateObject("Star" + std::to_string(i + 1), card->transform());
      auto* ss = star->AddComponent<Sprite>();
      ss->collection = "Hud";
      ss->spriteName = "sky_star";
      // Up to three stars stand 0.75 apart; from four on they close up to stay on the card. Five
      // stars give 2.8 / 5 = 0.56, so they run from x -1.12 to 1.12.
      const float step = std::min(0.75f, (kCardSize - 0.6f) / static_cast<float>(std::max(stars, 1)));
      star->transform()->SetLocalPosition(
          {(static_cast<float>(i) - 0.5f * static_cast<float>(stars - 1)) * step, -1.3f, -0.2f});
      star->transform()->SetLocalScale({0.32f, 0.32f, 1});
    }
    cards_.emplace_back(card);
  }
  laidW_ = laidH_ = 0;
  Layout();
  // The cards join the title's key focus after its three buttons.
  if (MainMenu* menu = menu_.Get())
    if (auto* keys = menu->GetComponent<MenuKeys>()) {
      // Gathered anew on each rebuild, since the former buttons belonged to the destroyed cards.
      // The order is that of cards_, left to right.
      std::vector<Ref<BtnHelper>> buttons;
      for (const Ref<GameObject>& card : cards_)
        if (GameObject* c = card.Get())
          if (auto* b = c->GetComponent<BtnHelper>()) buttons.emplace_back(b);
      keys->SetTitleExtras(std::move(buttons));
    }
}

bool LevelRow::Shown() const {
  MainMenu* menu = menu_.Get();
  if (!menu || menu->screenType != ScreenType::Main || MCtrl::ScreenHeight <= 0) return false;
  // The corner is looked up on each call, so it may be added to the menu after the row; without
  // one the row can still show.
  if (Transform* corner = menu->transform()->Find(ParentsCorner::kObjectName))
    if (auto* pc = corner->gameObject()->GetComponent<ParentsCorner>(); pc && pc->IsOpen()) return false;
  return true;
}

void LevelRow::Layout() {
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  const int n = static_cast<int>(cards_.size());
  const bool shown = Shown();
  // The width share below divides by n.
  if (n == 0) return;
  // Between the exit button's bottom and the screen's, as large as fits that band and the width, never
  // larger than on a roomy screen.
  float buttonsBottom = -8.0f;
  if (MainMenu* menu = menu_.Get())
    if (BtnHelper* exit = menu->btnExitScrt.Get())
      if (BoxCollider* box = exit->GetComponent<BoxCollider>(); box && box->size.y > 0)
        buttonsBottom =
            exit->transform()->LocalPosition().y - 0.5f * box->size.y * exit->transform()->LocalScale().y;
  const float top = buttonsBottom - 3 * p, bottom = -0.5f * H + p;
  // The smallest of three limits sets the size. With top -5.5, bottom -9.5, W 30 and H 20 the band
  // is 4; eight cards get (27 - 5.6) / 8 = 2.675 each, so the width decides and the scale is about
  // 0.79.
  const float band = std::max(top - bottom, 0.5f);
  // At least an eighth of the short side, as every button's touch area.
  const float size = std::min({std::max(kCardSize, 0.125f * std::min(W, H)), band,
                               (0.9f * W - kCardGap * static_cast<float>(n - 1)) / static_cast<float>(n)});
  const float scale = size / kCardSize;
  // Centres the cards in the band, unless it is over twice their size; then they stay near the
  // buttons, centred one card size below the top.
  const float y = top - std::min(0.5f * band, size);
  for (int i = 0; i < n; ++i) {
    GameObject* card = cards_[i].Get();
    if (!card) continue;
    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * (size + kCardGap);
    card->transform()->SetLocalPosition({x, y, shown ? -1.0f : kHiddenDepth});
    card->transform()->SetLocalScale({scale, scale, 1});
    // Hiding changes only the depth, not x and y, so the collider is switched off too.
    if (BoxCollider* box = card->GetComponent<BoxCollider>()) box->SetEnabled(shown);
  }
  laidW_ = W;
  laidH_ = H;
  shown_ = shown;
}

void LevelRow::OnFrame() {
  Journey* j = journey_.Get();
  if (!j) return;
  std::vector<std::string> now;
  for (const LevelEntry& level : j->Levels())
    if (j->Kept().Reached(level.name))
      now.push_back(level.name + ":" + std::to_string(j->Kept().Stars(level.name)));
  // Rebuild ends in Layout, so the size check below can be skipped for this frame.
  if (now != built_) {
    Rebuild();
    return;
  }
  if (laidW_ != MCtrl::ScreenWidth || laidH_ != MCtrl::ScreenHeight || shown_ != Shown()) Layout();
}

void LevelCard::Play() {
  Journey* j = journey.Get();
  MainMenu* m = menu.Get();
  if (!j) return;
  // Once the journey has ended, or when the menu is gone, even the current level goes through
  // Journey::Play.
  if (level == j->CurrentName() && !j->Ended() && m) {
    m->StartClicked();  // the level she is in: as Start (or Continue) does
    return;
  }
  j->Play(level);
}

}  // namespace vel
