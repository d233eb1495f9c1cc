#pragma once
// The child's journey through the levels: which level she is in, the levels reached and the friends
// helped in each (kept in the progress file), the end of a level and the way on to the next.
//
// One Journey lives on the persistent object "Journey" of a world, made by the first Of(); it outlives
// scene reloads (the next level is a reload with other bundles). It hears the play through
// JourneySignals: a friend helped, the exit touched, Continue pressed. Progress is written at every
// level reached, every friend helped, every level's end, and when the game quits or loses the focus.
#include <functional>
#include <string>
#include <vector>

#include "journey/level_list.h"
#include "journey/progress_store.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace vel {

class CharacterSettings;
class World;

class Journey : public Component {
 public:
  static constexpr const char* kObjectName = "Journey";
  static constexpr const char* kResumePlaceName = "PosToContiniueAfterEnd";

  // The world's journey, made (with its level list and progress read) on the first call.
  static Journey* Of(World* world);
  // The world's journey if there is one.
  static Journey* Find(World* world);
  // Where the list and the progress come from (tests): before the first Of().
  static inline std::string listPath = LevelList::kPath;
  static inline std::string progressFolder;  // "" is the settings' folder

  // A friend of the level calls the child once when a hint has waited long (voices hook onto it).
  static inline std::function<void(CharacterSettings* goal)> onFriendCalls;

  const std::vector<LevelEntry>& Levels() const { return levels_; }
  const LevelEntry* CurrentLevel() const;
  const std::string& CurrentName() const;
  const Progress& Kept() const { return progress_; }
  ProgressStore& Store() { return store_; }

  // A level is being built from its bundles (the level loader asks which): its start.
  std::vector<std::string> StartLevel();
  // Plays `level` from its start: it becomes the current level and the scene is loaded again.
  void Play(const std::string& level);
  // The level after the current one in the list (the first one after the last).
  const LevelEntry* NextLevel() const;
  // The way on was taken: on to the next level.
  void GoOn();
  // The parents' corner forgets every level reached and every star; play goes on in this level.
  void ForgetProgress();
  bool Save();

  // This play of the level: the friends helped, in the order helped, and whether it has ended.
  const std::vector<Ref<CharacterSettings>>& HelpedHere() const { return helpedHere_; }
  bool Ended() const { return ended_; }
  // Grows with every friend helped (hints wait for something new).
  int HelpCount() const { return helpCount_; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnFocus(bool focused) override;

 private:
  void FriendHelped(CharacterSettings* helped);
  bool ContinueAfterMenu(World* world);
  bool PlacePlayerAtResume(World* world);
  void Reach(const std::string& level);
  // Friends the file names for this level that it does not have are left out (once it is built).
  void LeaveOutUnknownFriends(World& world);

  std::vector<LevelEntry> levels_;
  Progress progress_;
  ProgressStore store_;
  std::vector<Ref<CharacterSettings>> helpedHere_;
  int helpCount_ = 0;
  bool exitPending_ = false;
  bool ended_ = false;
  bool started_ = false;
  bool checkFriends_ = false;
  Ref<GameObject> row_, hints_;
};

}  // namespace vel
