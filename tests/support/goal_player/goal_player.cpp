#include "goal_player/goal_player.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "body/character_settings.h"
#include "core/m_ctrl.h"
#include "motion/platform.h"
#include "motion/raycast_character_controller.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tiled/tile_map.h"
#include "platform/video/camera.h"

namespace vel {
namespace {

constexpr float kReach = 1.1f;         // near enough to a friend to meet it, or to take it
constexpr float kStandHigh = 4.5f;     // a goal this much higher needs more than a double jump
constexpr float kLiftJump = 3.0f;      // a lift's top this much above her feet is jumped onto
constexpr float kFarClimb = 64.0f;     // a ladder or lift this far from a goal is not its way up
constexpr int kStepUpColumns = 16;     // how far beside the way a step up is looked for
constexpr double kGiveUpSeconds = 40;  // a friend not come nearer for this long is left for later
constexpr double kMenuClickGap = 0.6;  // between the clicks that leave a menu
constexpr int kMenuClicksBeforeEscape = 4;

int LayerOf(const TmxTileLayer& layer, bool& trigger) {
  int physics = -1;
  trigger = false;
  for (const TmxProperty& p : layer.properties) {
    if (p.name == "physicsLayer") physics = std::atoi(p.value.c_str());
    if (p.name == "trigger") trigger = p.value == "true" || p.value == "1";
  }
  return physics;
}

bool Alive(const GameObject* go) { return go && !go->IsDestroyed() && go->ActiveInHierarchy(); }

InputEvent Key(KeyCode key, bool down) {
  InputEvent e;
  e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  e.key = key;
  return e;
}

}  // namespace

GoalPlayer::GoalPlayer(World& world, Options options) : world_(world), options_(std::move(options)) {}

void GoalPlayer::ReadLevel() {
  TileMap* map = world_.FindObjectOfType<TileMap>();
  if (map == map_ && !cells_.empty()) return;
  map_ = map;
  cells_.clear();
  CharacterSettings* player = MCtrl::playerChSet.Get();
  auto* body = player ? player->GetComponent<RaycastCharacterController>() : nullptr;
  if (!map_ || !body) return;
  const TmxMap& data = map_->Data();
  width_ = data.width;
  height_ = data.height;
  tile_ = map_->TileSize();
  origin_ = {map_->Position().x, map_->Position().y};
  cells_.assign(static_cast<size_t>(width_) * height_, Cell::Air);
  for (const TmxTileLayer& layer : data.tileLayers) {
    bool trigger = false;
    const int physics = LayerOf(layer, trigger);
    Cell kind = Cell::Air;
    if (physics == body->backgroundLayer && !trigger) kind = Cell::Solid;
    if (physics == body->passThroughLayer) kind = Cell::Plank;
    if (physics == body->passWaterLayer) kind = Cell::Water;
    if (physics == body->climableLayer) kind = Cell::Ladder;
    if (kind == Cell::Air || layer.gids.size() != cells_.size()) continue;
    for (size_t i = 0; i < cells_.size(); ++i)
      if (layer.gids[i] != 0 && (cells_[i] == Cell::Air || kind == Cell::Solid)) cells_[i] = kind;
  }
  hasExit_ = false;
  for (const TmxObjectLayer& layer : data.objectLayers)
    for (const TmxObject& o : layer.objects) {
      if (o.type.size() < 5 || o.type.compare(o.type.size() - 5, 5, "/Exit") != 0) continue;
      for (GameObject* built : map_->BuiltObjects())
        if (Alive(built) && built->name == o.name) {
          exitName_ = built->name;
          exitX_ = built->transform()->Position().x;
          exitY_ = built->transform()->Position().y;
          hasExit_ = true;
        }
    }
}

GoalPlayer::Cell GoalPlayer::At(int col, int row) const {
  if (cells_.empty()) return Cell::Air;
  if (col < 0 || col >= width_) return Cell::Solid;  // beyond the map's sides: its walls
  if (row < 0) return Cell::Air;
  if (row >= height_) return Cell::Solid;
  return cells_[static_cast<size_t>(row) * width_ + col];
}

int GoalPlayer::Col(float x) const { return static_cast<int>(std::floor((x - origin_.x) / tile_.x)); }
int GoalPlayer::Row(float y) const {
  return height_ - 1 - static_cast<int>(std::floor((y - origin_.y) / tile_.y));
}
float GoalPlayer::CellBottom(int row) const {
  return origin_.y + static_cast<float>(height_ - 1 - row) * tile_.y;
}

bool GoalPlayer::Stands(int col, int row) const {
  const Cell below = At(col, row + 1);
  return At(col, row) != Cell::Solid && (below == Cell::Solid || below == Cell::Plank);
}

std::vector<GoalPlayer::Friend> GoalPlayer::Friends() const {
  std::vector<Friend> out;
  const CharacterSettings* player = MCtrl::playerChSet.Get();
  const Transform* camera =
      MCtrl::followCamera ? MCtrl::f_camera.Get() ? MCtrl::f_camera->transform() : nullptr : nullptr;
  for (CharacterSettings* c : world_.FindObjectsOfType<CharacterSettings>()) {
    if (c == player || !Alive(c->gameObject()) || (hasExit_ && c->gameObject()->name == exitName_)) continue;
    // A pick-up once collected sits in the heads-up display under the camera: no longer in the level.
    bool shown = false;
    for (const Transform* t = c->transform(); t && camera; t = t->Parent())
      if (t == camera) shown = true;
    if (shown) continue;
    Transform* key = c->key.Get();
    out.push_back({c->gameObject(), ObjectPath(c->gameObject()), c->transform()->Position(), c->isLocked,
                   c->isKey, c->isPickImmediatly, key ? key->gameObject() : nullptr});
  }
  std::sort(out.begin(), out.end(), [](const Friend& a, const Friend& b) { return a.at.x < b.at.x; });
  return out;
}

void GoalPlayer::Press(KeyCode key, bool down) {
  if (down == static_cast<bool>(held_.count(key))) return;
  if (down)
    held_.insert(key);
  else
    held_.erase(key);
  Input::Queue(Key(key, down));
}

void GoalPlayer::ReleaseAll() {
  for (KeyCode k : std::vector<KeyCode>(held_.begin(), held_.end())) Press(k, false);
}

// A press now, its release a few frames later (a button answers a release after its press).
void GoalPlayer::Click(float fx, float fy) {
  InputEvent e;
  e.position = {fx * static_cast<float>(Screen::Width()), fy * static_cast<float>(Screen::Height())};
  e.kind = InputEvent::Kind::MouseDown;
  Input::Queue(e);
  release_ = e;
  release_.kind = InputEvent::Kind::MouseUp;
  releaseAt_ = Time::GameSeconds() + 0.05;
}

void GoalPlayer::FinishClick() {
  if (releaseAt_ < 0 || Time::GameSeconds() < releaseAt_) return;
  Input::Queue(release_);
  releaseAt_ = -1;
}

// The title's start (or continue) button, then the loading screen's go button; a menu that stays
// (an about page, the parents' corner a burst opened) gets an Escape now and then.
void GoalPlayer::LeaveMenu() {
  const double now = Time::GameSeconds();
  if (menuSince_ < 0) {
    menuSince_ = now;
    clicks_ = 0;
  }
  if (now - lastClick_ < kMenuClickGap || now - menuSince_ < 0.3) return;
  lastClick_ = now;
  ++clicks_;

  if (clicks_ % kMenuClicksBeforeEscape == 0) {
    Input::Queue(Key(KeyCode::Escape, true));
    Input::Queue(Key(KeyCode::Escape, false));
  } else if (clicks_ % 2 == 1) {
    Click(0.5f, 0.578f);  // start / continue
  } else {
    Click(0.5f, 0.1f);  // go
  }
}

void GoalPlayer::PlayBurst() {
  const Replay& burst = options_.bursts[static_cast<size_t>(burst_)];
  const double t = Time::GameSeconds() - burstStart_;
  const auto& events = burst.Events();
  while (burstEvent_ < events.size() && events[burstEvent_].time <= t + 1e-9)
    Input::Queue(events[burstEvent_++].event);
  if (burstEvent_ < events.size()) return;
  // Let go of everything the burst may hold, and come back to the run's own screen.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
    Input::Queue(Key(static_cast<KeyCode>(k), false));
  held_.clear();
  for (int finger = 0; finger < 6; ++finger) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = TouchPhase::Ended;
    e.fingerId = finger;
    e.position = {-50, -50};
    Input::Queue(e);
  }
  for (int button = 0; button < 3; ++button) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseUp;
    e.button = button;
    e.position = {-50, -50};
    Input::Queue(e);
  }
  InputEvent focus;
  focus.kind = InputEvent::Kind::Focus;
  focus.focused = true;
  Input::Queue(focus);
  InputEvent size;
  size.kind = InputEvent::Kind::Resize;
  size.width = options_.width;
  size.height = options_.height;
  Input::Queue(size);
  burst_ = -1;
  goalSince_ = lastMove_ = Time::GameSeconds();
}

void GoalPlayer::Step() {
  if (finished_) return;
  FinishClick();
  if (burst_ >= 0) return PlayBurst();
  CharacterSettings* player = MCtrl::playerChSet.Get();
  if (MCtrl::IsGamePause() || !player) {
    ReleaseAll();
    // The exit opens the menu in continue mode: the level is done.
    if (playing_ && player && hasExit_ && std::fabs(player->transform()->Position().x - exitX_) < 6) {
      finished_ = true;
      return;
    }
    return LeaveMenu();
  }
  menuSince_ = -1;
  if (!playing_) goalSince_ = lastMove_ = Time::GameSeconds();
  playing_ = true;
  ReadLevel();
  if (cells_.empty()) return;
  const Vector3 p = player->transform()->Position();
  if (p.x > farthestX_) farthestX_ = p.x;
  // A burst at the start and after each stretch of columns she had not stood in before, so that every
  // one lands somewhere new, whichever way she goes (or is carried).
  if (visited_.size() != static_cast<size_t>(width_)) visited_.assign(static_cast<size_t>(width_), false);
  const int col = Col(p.x);
  if (col >= 0 && col < width_ && !visited_[static_cast<size_t>(col)]) {
    visited_[static_cast<size_t>(col)] = true;
    ++newColumns_;
  }
  const int stride = std::max(1, width_ / static_cast<int>(options_.bursts.size() + 1));
  if (nextBurst_ < options_.bursts.size() && (nextBurst_ == 0 || newColumns_ >= stride)) {
    burst_ = static_cast<int>(nextBurst_++);
    burstStart_ = Time::GameSeconds();
    burstEvent_ = 0;
    newColumns_ = 0;
    ReleaseAll();
    return PlayBurst();
  }
  Play();
}

bool GoalPlayer::ChooseGoal(const std::vector<Friend>& friends, Vector3& goal, GameObject*& take) {
  take = nullptr;
  const CharacterSettings* player = MCtrl::playerChSet.Get();
  const Transform* carried = player ? player->key.Get() : nullptr;
  const Vector3 p = player->transform()->Position();
  // Carrying a key: to the friend locked for it.
  if (carried)
    for (const Friend& f : friends)
      if (f.locked && f.key == carried->gameObject()) {
        goal = f.at;
        goalName_ = f.name;
        return true;
      }
  // The nearest lock whose key is still to be fetched (a burst may have carried her past it); else
  // the nearest friend not yet met.
  const Friend* lock = nullptr;
  for (const Friend& f : friends)
    if (f.locked && Alive(f.key) && !skipped_.count(f.name) &&
        (!lock || std::fabs(f.at.x - p.x) < std::fabs(lock->at.x - p.x)))
      lock = &f;
  if (lock)
    for (const Friend& k : friends)
      if (k.go == lock->key) {
        goal = k.at;
        goalName_ = k.name;
        take = k.go;
        return true;
      }
  const Friend* best = nullptr;
  for (const Friend& f : friends) {
    if (met_.count(f.name) || skipped_.count(f.name) || (f.isKey && !f.pickUp)) continue;
    if (!best || std::fabs(f.at.x - p.x) < std::fabs(best->at.x - p.x)) best = &f;
  }
  if (best) {
    goal = best->at;
    goalName_ = best->name;
    return true;
  }
  if (!hasExit_) return false;
  goal = {exitX_, exitY_, 0};
  goalName_ = "exit";
  return true;
}

// A way up to a goal higher than a jump: a ladder whose top reaches the goal's height, or a lift.
bool GoalPlayer::ClimbMeans(float goalX, float goalY, float& toX, bool& lift) {
  const CharacterSettings* player = MCtrl::playerChSet.Get();
  const Vector3 p = player->transform()->Position();
  float best = 1e9f;
  bool found = false;
  // Up there she still has to walk to the goal, along ground she may not know: that counts more.
  auto consider = [&](float x, bool isLift) {
    const float cost = std::fabs(x - p.x) + 3 * std::fabs(x - goalX);
    if (cost >= best) return;
    best = cost;
    toX = x;
    lift = isLift;
    found = true;
  };
  const int goalRow = Row(goalY + 0.1f);
  for (int c = 0; c < width_; ++c) {
    int top = -1, bottom = -1;
    for (int r = 0; r < height_; ++r)
      if (At(c, r) == Cell::Ladder) {
        if (top < 0) top = r;
        bottom = r;
      }
    if (top < 0 || top > goalRow + 1 || bottom < Row(p.y + 0.1f) - 1) continue;
    consider(origin_.x + (static_cast<float>(c) + 0.5f) * tile_.x, false);
  }
  for (UpAndDownPlatform* l : world_.FindObjectsOfType<UpAndDownPlatform>())
    if (l->maxHeight + 2 >= goalY - 1) consider(l->transform()->Position().x, true);
  return found;
}

void GoalPlayer::Play() {
  const double now = Time::GameSeconds();
  CharacterSettings* player = MCtrl::playerChSet.Get();
  const Vector3 p = player->transform()->Position();
  const std::vector<Friend> friends = Friends();
  // Met: come up to, or taken out of the level (a pick-up collected) while she was next to it.
  std::map<std::string, float> near;
  for (const Friend& f : friends) {
    const float d = std::max(std::fabs(f.at.x - p.x), std::fabs(f.at.y - p.y) / 2);
    near[f.name] = d;
    seen_.insert(f.name);
    if (std::fabs(f.at.x - p.x) < kReach + 0.6f && std::fabs(f.at.y - p.y) < 3) met_.insert(f.name);
    if (f.locked) lockedSeen_.insert(f.name);
    if (!f.locked && lockedSeen_.count(f.name)) opened_.insert(f.name);
  }
  for (const auto& [name, d] : near_)
    if (!near.count(name) && d < 3) met_.insert(name);
  near_ = std::move(near);
  Vector3 goal;
  GameObject* take = nullptr;
  const std::string previous = goalName_;
  if (!ChooseGoal(friends, goal, take)) {
    ReleaseAll();
    return;
  }
  if (goalName_ != previous) {
    Log::Info("GoalPlayer: at x " + std::to_string(p.x) + " y " + std::to_string(p.y) + ", going to " +
              goalName_);
    goalSince_ = now;
    goalBest_ = 1e9f;
  }
  const float distance = std::fabs(goal.x - p.x) + std::fabs(goal.y - p.y);
  if (distance < goalBest_ - 0.5f) {
    goalBest_ = distance;
    goalSince_ = now;
  } else if (now - goalSince_ > kGiveUpSeconds && goalName_ != "exit") {
    skipped_.insert(goalName_);  // left for later: the others first
    ++stalls_;
    goalSince_ = now;
    goalBest_ = 1e9f;
    if (skipped_.size() > 8) skipped_.clear();
  }
  // At a key: take it.
  if (take && std::fabs(goal.x - p.x) < kReach && std::fabs(goal.y - p.y) < 2.5f) {
    ReleaseAll();
    if (now - jumpAt_ > 0.3) {
      Press(KeyCode::Return, true);
      jumpAt_ = now;
    }
    return;
  }
  Press(KeyCode::Return, false);
  Walk(goal);
}

// The lift: wait beside its shaft until it is down, step on, ride it up, step off toward the goal.
// Returns where to walk; `riding` while she stands on it going up, `hop` to jump out of its pit.
float GoalPlayer::RideLift(Vector3 goal, bool& riding, bool& hop) {
  const Vector3 p = MCtrl::playerChSet->transform()->Position();
  UpAndDownPlatform* lift = nullptr;
  for (UpAndDownPlatform* l : world_.FindObjectsOfType<UpAndDownPlatform>())
    if (!lift ||
        std::fabs(l->transform()->Position().x - p.x) < std::fabs(lift->transform()->Position().x - p.x))
      lift = l;
  const Vector3 at = lift->transform()->Position();
  float half = 1, halfWidth = 2;
  if (const BoxCollider* box = lift->GetComponent<BoxCollider>()) {
    half = box->size.y * 0.5f * std::fabs(lift->transform()->LossyScale().y);
    halfWidth = box->size.x * 0.5f * std::fabs(lift->transform()->LossyScale().x);
  }
  const float top = at.y + half;
  // She waits on the side away from the goal, unless a wall stands there.
  float side = goal.x > at.x ? -1.0f : 1.0f;
  const int bottomRow = Row(lift->minHeight + half + 0.2f);
  if (Blocks(Col(at.x + side * (halfWidth + 1.6f)), bottomRow)) side = -side;
  const bool onIt = std::fabs(p.x - at.x) < halfWidth && std::fabs(p.y - top) < 0.5f;
  if (onIt) {
    boarding_ = false;
    if (at.y >= lift->maxHeight - 0.3f || p.y >= goal.y - 1.0f) return goal.x;  // up: off it
    riding = true;
    return p.x;
  }
  const float wait = at.x + side * (halfWidth + 0.9f);
  // A lift whose lowest stop is above her feet (yet within a jump) is jumped onto while it is there.
  const float lowTop = lift->minHeight + half;
  const bool jumpOn = lowTop > p.y + 0.3f && lowTop < p.y + kLiftJump;
  if (boarding_ && jumpOn) {
    if (top > p.y + kLiftJump || top < p.y - 1.5f) boarding_ = false;
    hop = boarding_ && top > p.y + 0.3f;
    return boarding_ ? at.x : wait;
  }
  if (p.y < top - 1.0f && std::fabs(p.x - at.x) < halfWidth + 0.5f) {
    hop = true;  // under it, in its shaft: out to the waiting place
    return wait;
  }
  // Beside the shaft: on as it comes down to her feet (or to its lowest stop, if she must jump to it),
  // and on until she stands on it or it has gone.
  const bool coming = lift->velocity().y <= 0 && top - p.y < 1.2f && top > p.y - 0.2f;
  const bool low = jumpOn && at.y < lift->minHeight + 0.6f;
  if (std::fabs(p.x - wait) < 0.6f && (coming || low || std::fabs(top - p.y) < 0.3f)) boarding_ = true;
  if (boarding_ && jumpOn) {
    hop = true;
    return at.x;
  }
  if (boarding_ && std::fabs(top - p.y) > 1.5f) boarding_ = false;
  return boarding_ ? at.x : wait;
}

// The height one stands at to reach `at`: the top of the first ground or plank below it.
float GoalPlayer::StandHeight(Vector3 at) const {
  const int c = Col(at.x);
  for (int r = std::max(0, Row(at.y + 0.2f)); r < height_; ++r)
    if (Stands(c, r)) return CellBottom(r);
  return at.y;
}

// A goal higher than a double jump with no ladder or lift to it: a place to stand higher than her and
// within a jump, among the columns between her and the goal and a few beyond it; the nearest to the
// goal's column, the higher of two as near. Planks in steps are climbed so, one step a time.
bool GoalPlayer::StepUp(Vector3& goal) const {
  const Vector3 p = MCtrl::playerChSet->transform()->Position();
  const int pc = Col(p.x), gc = Col(goal.x);
  const int from = std::max(0, std::min(pc, gc) - kStepUpColumns);
  const int to = std::min(width_ - 1, std::max(pc, gc) + kStepUpColumns);
  const float base = StandHeight(p);  // where she stands, or will land: a jump does not move the steps
  // A step one plain jump up first; a double jump's only where there is none.
  for (const float reach : {kLiftJump, kStandHigh - 0.3f}) {
    float bestHeight = 0;
    int bestCol = -1, bestRow = -1;
    for (int c = from; c <= to; ++c)
      for (int r = 0; r < height_; ++r) {
        if (!Stands(c, r)) continue;
        const float h = CellBottom(r);
        if (h > base + reach || h < base + 0.5f) continue;
        const int off = std::abs(c - gc), bestOff = std::abs(bestCol - gc);
        if (bestCol < 0 || off < bestOff || (off == bestOff && h > bestHeight)) {
          bestHeight = h;
          bestCol = c;
          bestRow = r;
        }
      }
    Log::Info("StepUp from " + std::to_string(p.x) + "," + std::to_string(p.y) + " base " +
              std::to_string(base) + " goal " + std::to_string(goal.x) + "," + std::to_string(goal.y) +
              " -> col " + std::to_string(bestCol) + " h " + std::to_string(bestHeight));
    if (bestCol < 0) continue;
    goal = {origin_.x + (static_cast<float>(bestCol) + 0.5f) * tile_.x, CellBottom(bestRow), 0};
    return true;
  }
  return false;
}

void GoalPlayer::Walk(Vector3 goal) {
  goal.y = std::min(goal.y, StandHeight(goal) + 0.5f);
  const double now = Time::GameSeconds();
  CharacterSettings* player = MCtrl::playerChSet.Get();
  auto* body = player->GetComponent<RaycastCharacterController>();
  const Vector3 p = player->transform()->Position();
  const int pc = Col(p.x), pr = Row(p.y + 0.2f);
  const bool inWater = body && body->IsWaterLayer();
  // The body does not count a plank as ground; standing still on one is.
  const bool onPlank = body && At(pc, pr + 1) == Cell::Plank && std::fabs(body->Velocity().y) < 0.5f;
  const bool grounded = body && (body->IsGrounded(0.1f) || body->IsClimbGrounded(0.1f) || onPlank);
  const bool onLadder = At(pc, pr) == Cell::Ladder || At(pc, Row(p.y + 1.4f)) == Cell::Ladder;

  float targetX = goal.x;
  bool climbing = false, riding = false, hop = false, atLift = false, stepping = false;
  // A wall ahead too high to jump is a goal above too: its top, by a ladder or the lift.
  const int ahead = goal.x > p.x + 0.3f ? 1 : goal.x < p.x - 0.3f ? -1 : 0;
  for (int step = 1; ahead != 0 && step <= 3 && goal.y <= p.y + kStandHigh; ++step) {
    const int c = pc + ahead * step;
    int high = 0;
    while (high < height_ && Blocks(c, pr - high)) ++high;
    if (static_cast<float>(high) * tile_.y > kStandHigh && c >= 0 && c < width_) {
      goal = {origin_.x + (static_cast<float>(c) + 0.5f) * tile_.x, CellBottom(pr - high), 0};
      break;
    }
    if (high > 0) break;
  }
  // A goal well above: by a ladder or the lift, unless it stands within a few jumps.
  if (goal.y > p.y + kStandHigh) {
    float toX = 0;
    bool lift = false;
    const bool climb = ClimbMeans(goal.x, goal.y, toX, lift);
    // Up by the planks or ledges on the way, one jump at a time, where no ladder or lift is near the
    // goal.
    Vector3 step = goal;
    if ((!climb || std::fabs(toX - goal.x) > kFarClimb) && StepUp(step)) {
      goal = step;
      targetX = goal.x;
      stepping = true;
    } else if (climb && lift) {
      targetX = RideLift(goal, riding, hop);
      atLift = std::fabs(p.x - targetX) < 3.5f || boarding_;
    } else if (climb) {
      if (std::fabs(toX - p.x) > 0.35f) {
        targetX = toX;
      } else {
        targetX = p.x;
        climbing = true;
      }
    }
  }
  const float dx = targetX - p.x;
  const int dir = std::fabs(dx) < 0.3f ? 0 : (dx > 0 ? 1 : -1);
  const int go = now < reverseUntil_ ? -reverseDir_ : dir;  // backing off, the other way for a while
  Press(KeyCode::RightArrow, go > 0);
  Press(KeyCode::LeftArrow, go < 0);
  Press(KeyCode::Shift, std::fabs(dx) > 6 && !climbing);
  // Up on a ladder or in water toward a higher goal; down toward a lower one.
  const bool wantUp = goal.y > p.y + 0.5f;
  Press(KeyCode::UpArrow, (climbing || onLadder || inWater) && wantUp);
  Press(KeyCode::DownArrow, (onLadder || inWater) && goal.y < p.y - 2.5f);
  if (riding || (atLift && !hop)) {
    Press(KeyCode::Space, false);
    return;  // the lift carries her, or she waits for it or steps on: no jump over its shaft
  }
  if (hop && grounded && !held_.count(KeyCode::Space) && now - jumpAt_ > 0.35) {
    Press(KeyCode::Space, true);  // out of the lift's pit
    jumpAt_ = now;
    jumps_ = 1;
  }

  // Jump at a wall ahead, a gap ahead, or when she has not moved for a while.
  bool jump = false;
  if (dir != 0) {
    const int front = Col(p.x + static_cast<float>(dir) * 1.2f);
    int wall = 0;
    for (int r = pr; r > pr - 4 && Blocks(front, r); --r) ++wall;
    bool gap = true;
    for (int r = pr + 1; r <= pr + 2; ++r)
      if (At(front, r) != Cell::Air) gap = false;
    const bool goalBelow = goal.y < p.y - 1.5f && std::fabs(goal.x - p.x) < 4;
    // An edge with the goal above (the end of a plank in a flight of them): jump on, not off.
    const bool edgeUp = stepping && At(front, pr + 1) == Cell::Air && goal.y > p.y + 1.0f;
    jump = wall > 0 || ((gap || edgeUp) && !goalBelow && grounded);
  }
  if (std::fabs(p.x - lastPos_.x) > 0.15f || std::fabs(p.y - lastPos_.y) > 0.15f) {
    lastMove_ = now;
    lastPos_ = p;
  }
  if (now - lastMove_ > 1.0 && dir != 0) jump = true;
  if (std::fabs(goal.x - p.x) < 1.5f && goal.y > p.y + 1.0f) jump = true;  // up onto a plank above
  if (stepping && std::fabs(goal.x - p.x) < 3.5f && goal.y > p.y + 1.0f) jump = true;  // onto the step
  if (now - lastMove_ > 5.0 && reverseUntil_ < now) {
    reverseUntil_ = now + 0.8;  // back off a little and try again
    reverseDir_ = dir;
    lastMove_ = now;
  }
  if (inWater && wantUp) jump = jump || dir != 0;
  // A press starts a jump; a second press high in the air is the double jump.
  const bool rising = body && body->Velocity().y > 0.5f;
  if (held_.count(KeyCode::Space)) {
    if (now - jumpAt_ > 0.2) Press(KeyCode::Space, false);
  } else if (jump && (grounded || inWater || onLadder) && now - jumpAt_ > 0.35) {
    Press(KeyCode::Space, true);
    jumpAt_ = now;
    jumps_ = 1;
  } else if (jump && !grounded && !rising && jumps_ == 1 && now - jumpAt_ > 0.3) {
    Press(KeyCode::Space, true);
    jumpAt_ = now;
    jumps_ = 2;
  }
}

nlohmann::json GoalPlayer::Report() const {
  return {{"farthestX", farthestX_},
          {"levelWidth", static_cast<float>(width_) * tile_.x},
          {"friendsMet", std::vector<std::string>(met_.begin(), met_.end())},
          {"friends", std::vector<std::string>(seen_.begin(), seen_.end())},
          {"bursts", options_.bursts.size()},
          {"locksOpened", std::vector<std::string>(opened_.begin(), opened_.end())},
          {"locks", lockedSeen_.size()},
          {"finished", finished_},
          {"burstsPlayed", nextBurst_},
          {"goalsLeftForLater", stalls_}};
}

}  // namespace vel
