#pragma once
// On the title screen, under its three buttons and apart from them: a row of small pictures, one for
// every level the child has reached, each with a star for every friend helped there. A tap plays that
// level (the one she is in goes on as Start does; another is loaded from its start).
//
// The picture of a level is the look of the first friend its friends bundle places, read from the
// level's own bundle (a snowflake when it has none). The row sits on the object "LevelRow" under the
// menu, one child "Level<n>" per card; it follows the title screen (hidden on the other screens and
// while the parents' corner is open).
#include <string>
#include <vector>

#include "core/m_ctrl.h"

namespace vel {

class Journey;
class MainMenu;

class LevelRow : public MCtrl {
 public:
  static constexpr const char* kObjectName = "LevelRow";
  static constexpr float kGapUnderButtons = 3.3f;  // from the exit button's centre to the cards' centre

  // Adds the row under the registered menu; null when there is none.
  static GameObject* AddTo(Journey& journey);
  // The picture of a level: a sprite collection and sprite name.
  struct Picture {
    std::string collection = "Menu", sprite = "snowflake";
  };
  static Picture PictureOf(const std::vector<std::string>& bundles);

  int CardCount() const { return static_cast<int>(cards_.size()); }
  // The cards in screen order, for a keyboard focus over the title (each card's LevelCard plays it).
  const std::vector<Ref<GameObject>>& Cards() const { return cards_; }
  void Rebuild();
  void OnFrame() override;

 private:
  void Layout();
  bool Shown() const;

  Ref<Journey> journey_;
  Ref<MainMenu> menu_;
  std::vector<Ref<GameObject>> cards_;
  std::vector<std::string> built_;  // the levels and stars the cards show, to see a change
  float laidW_ = 0, laidH_ = 0;
  bool shown_ = true;
};

// One card: a click, or Return while the title's key focus is on it, plays its level (through the
// card's button, which the menu's key focus takes in after the title's three buttons).
class LevelCard : public MCtrl {
 public:
  std::string level;
  Ref<Journey> journey;
  Ref<MainMenu> menu;
  void Play();
};

}  // namespace vel
