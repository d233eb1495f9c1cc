#pragma once
// A goal-seeking player for tests: it plays a level of the real game headless through the input
// record, as a child at the keyboard would. It reads the level from its own map data (the tile layers
// the player stands on, climbs and swims in, the friends, keys and locks the map places, the lift,
// the exit) and each frame walks and jumps toward its next goal: a key its lock is waiting for, the
// locked friend once it carries the key, the next friend not yet met, and at last the exit. A goal
// higher than a jump is reached by a ladder or the lift near it, else by planks and ledges on the way,
// one jump up at a time. It leaves
// the title and loading screens by their buttons, and any menu a burst of random input opened.
//
// Bursts of random input (the monkey's) can be played in between: a burst starts at the start and
// each time the player has stood in a stretch of columns new to her, so every burst falls at a new
// place of the level; afterwards everything is let go and she goes on from wherever it left her.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/replay.h"
#include "platform/base/math.h"
#include "platform/core/input.h"

namespace vel {

class World;
class TileMap;
class GameObject;
class RaycastCharacterController;

class GoalPlayer {
 public:
  struct Options {
    std::vector<Replay> bursts;  // times from each burst's start
    int width = 320, height = 180;
  };
  GoalPlayer(World& world, Options options);

  // One frame's decisions; the input phase hook.
  void Step();
  // Reach so far: farthest x, friends met, locks opened, whether the exit was reached, bursts played.
  nlohmann::json Report() const;
  bool Finished() const { return finished_; }

 private:
  enum class Cell { Air, Solid, Plank, Water, Ladder };
  struct Friend {
    GameObject* go;
    std::string name;
    Vector3 at;
    bool locked, isKey, pickUp;
    GameObject* key;  // the friend its lock waits for
  };

  void ReadLevel();
  Cell At(int col, int row) const;
  int Col(float x) const;
  int Row(float y) const;  // the row of the cell that holds height y
  float CellBottom(int row) const;
  bool Blocks(int col, int row) const { return At(col, row) == Cell::Solid; }
  bool Stands(int col, int row) const;
  std::vector<Friend> Friends() const;

  void Press(KeyCode key, bool down);
  void ReleaseAll();
  void Click(float fx, float fy);
  void FinishClick();
  void LeaveMenu();
  void PlayBurst();
  void Play();
  // Where to go now: the goal's position, and the friend to take there (a key), if any.
  bool ChooseGoal(const std::vector<Friend>& friends, Vector3& goal, GameObject*& take);
  void Walk(Vector3 goal);
  bool ClimbMeans(float goalX, float goalY, float& toX, bool& lift);
  float RideLift(Vector3 goal, bool& riding, bool& hop);
  float StandHeight(Vector3 at) const;
  // A place to stand one jump up on the way to a goal too high to jump to; false for none.
  bool StepUp(Vector3& goal) const;

  World& world_;
  Options options_;
  TileMap* map_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<Cell> cells_;
  Vector2 origin_{0.0f}, tile_{1.0f};
  float exitX_ = 0, exitY_ = 0;
  std::string exitName_;
  bool hasExit_ = false;

  std::set<KeyCode> held_;
  double menuSince_ = -1, lastClick_ = -10;
  int clicks_ = 0;
  InputEvent release_;
  double releaseAt_ = -1;
  bool playing_ = false, finished_ = false;

  // The burst now playing and when it began; -1 for none.
  int burst_ = -1;
  size_t nextBurst_ = 0;
  double burstStart_ = 0;
  size_t burstEvent_ = 0;
  std::vector<bool> visited_;  // the columns she has stood in
  int newColumns_ = 0;         // since the last burst

  // Progress, and what the player does to get unstuck.
  float farthestX_ = -1e9f;
  std::set<std::string> met_, seen_, opened_, lockedSeen_;
  std::set<std::string> skipped_;
  std::map<std::string, float> near_;  // last frame's distance to each friend in the level
  std::string goalName_;
  double goalSince_ = 0;
  float goalBest_ = 1e9f;
  double lastMove_ = 0, jumpAt_ = -10;
  Vector3 lastPos_{0.0f};
  int jumps_ = 0;
  double reverseUntil_ = -1;
  int reverseDir_ = 0;
  int stalls_ = 0;
  bool boarding_ = false;
};

}  // namespace vel
