/*
 * Keeps the child's place in the level list and turns the play's signals into saved progress. A
 * touched exit only sets exitPending_; the Continue that follows reaches ContinueAfterMenu, which
 * ends the level once and starts the celebration. GoOn then makes the next level current and
 * reloads the scene, and StartLevel clears the state of the last play and hands out the new
 * bundles. Work that needs the built level or the menu waits for OnFrame.
 */
#include "journey/journey.h"

#include <algorithm>

#include "body/character_settings.h"
#include "core/journey_signals.h"
#include "core/m_ctrl.h"
#include "journey/celebration.h"
#include "journey/hints.h"
#include "journey/level_row.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vel {

Journey* Journey::Find(World* world) {
  if (!world) return nullptr;
  for (GameObject* root : world->Roots())
    if (root->name == kObjectName)
      if (auto* j = root->GetComponent<Journey>()) return j;
  return nullptr;
}

Journey* Journey::Of(World* world) {
  if (!world) return nullptr;
  if (Journey* j = Find(world)) return j;
  GameObject* go = world->CreateObject(kObjectName);
  // Without this a scene reload would take the journey and its state with it.
  world->DontDestroyOnLoad(go);
  return go->AddComponent<Journey>();
}

void Journey::OnCreate() {
  // Load gives at least one level, which front() below relies on, and the list must be there
  // before the kept current level is checked against it.
  levels_ = LevelList::Load(listPath);
  store_ = ProgressStore(progressFolder);
  store_.Load(progress_);
  // A current level the list no longer has: the journey starts at its first level.
  if (!std::any_of(levels_.begin(), levels_.end(),
                   [&](const LevelEntry& l) { return l.name == progress_.current; }))
    progress_.current = levels_.front().name;
  JourneySignals::onFriendHelped = [this](CharacterSettings* s) { FriendHelped(s); };
  JourneySignals::onExitTouched = [this] { exitPending_ = true; };
  JourneySignals::onContinue = [this](World* w) { return ContinueAfterMenu(w); };
  JourneySignals::onForget = [this] { ForgetProgress(); };
}

void Journey::OnDestroy() {
  // The game quits (or the world goes): what is kept is written once more.
  Save();
  // The handlers captured this object, so they must not outlive it.
  JourneySignals::onFriendHelped = nullptr;
  JourneySignals::onExitTouched = nullptr;
  JourneySignals::onContinue = nullptr;
  JourneySignals::onForget = nullptr;
}

void Journey::OnFocus(bool focused) {
  if (!focused) Save();
}

bool Journey::Save() {
  // Nothing gained yet (the first level reached, nothing helped): nothing to keep, no file made.
  Progress fresh;
  // This must match what the first StartLevel records through Reach, or merely starting the game
  // would make a file.
  if (!levels_.empty()) {
    fresh.current = levels_.front().name;
    fresh.Reach(fresh.current);
  }
  if (progress_ == fresh && !store_.HasFile()) return true;
  return store_.Save(progress_);
}

const LevelEntry* Journey::CurrentLevel() const {
  for (const LevelEntry& l : levels_)
    if (l.name == progress_.current) return &l;
  return levels_.empty() ? nullptr : &levels_.front();
}

const std::string& Journey::CurrentName() const {
  // Static, so that the returned reference stays valid when there is no level.
  static const std::string none;
  const LevelEntry* l = CurrentLevel();
  return l ? l->name : none;
}

const LevelEntry* Journey::NextLevel() const {
  if (levels_.empty()) return nullptr;
  // The remainder wraps the last level round to the first: of three levels, index 2 gives (2 + 1)
  // % 3 = 0. With a single level the next one is that level again.
  for (size_t i = 0; i < levels_.size(); ++i)
    if (levels_[i].name == CurrentName()) return &levels_[(i + 1) % levels_.size()];
  return &levels_.front();
}

void Journey::Reach(const std::string& level) {
  progress_.current = level;
  progress_.Reach(level);
  Save();
}

std::vector<std::string> Journey::StartLevel() {
  // helpCount_ is not cleared with the rest: it only grows, and Hints looks for a difference.
  helpedHere_.clear();
  exitPending_ = false;
  ended_ = false;
  started_ = true;
  // The check waits for OnFrame, because the level's friends come from the bundles that are only
  // being named here.
  checkFriends_ = true;
  const LevelEntry* level = CurrentLevel();
  if (!level) return LevelList::DefaultBundles();
  Log::Info("Journey: level \"" + level->name + "\"");
  Reach(level->name);
  return level->bundles;
}

void Journey::Play(const std::string& level) {
  if (std::none_of(levels_.begin(), levels_.end(), [&](const LevelEntry& l) { return l.name == level; }))
    return;
  // Taken before progress_.current changes, since CurrentName reads it.
  const bool same = level == CurrentName();
  progress_.current = level;
  Save();
  // The title's Start plays the level she is in without a reload when it is the one built already.
  if (same && started_ && !ended_) return;
  if (World* w = world()) w->ReloadScene();
}

void Journey::GoOn() {
  const LevelEntry* next = NextLevel();
  if (!next) return;
  Log::Info("Journey: on to \"" + next->name + "\"");
  Reach(next->name);
  if (World* w = world()) w->ReloadScene();
}

void Journey::ForgetProgress() {
  store_.Forget();
  progress_ = Progress{};
  progress_.current = CurrentName().empty() && !levels_.empty() ? levels_.front().name : CurrentName();
  if (progress_.current.empty() && !levels_.empty()) progress_.current = levels_.front().name;
  progress_.Reach(progress_.current);
  for (auto& h : helpedHere_)
    if (h) progress_.Help(progress_.current, h->name());
  Save();
}

void Journey::FriendHelped(CharacterSettings* helped) {
  if (!helped) return;
  // Counts each call, even for a friend helped before, while the list below holds a friend once.
  ++helpCount_;
  if (std::none_of(helpedHere_.begin(), helpedHere_.end(),
                   [&](const Ref<CharacterSettings>& r) { return r.Get() == helped; }))
    helpedHere_.emplace_back(helped);
  progress_.Help(CurrentName(), helped->name());
  Save();
}

bool Journey::PlacePlayerAtResume(World* world) {
  CharacterSettings* player = MCtrl::playerChSet.Get();
  GameObject* place = world ? world->Find(kResumePlaceName) : nullptr;
  if (!place) {
    Log::Warning((world && !world->ScenePath().empty() ? world->ScenePath() : std::string("the scene")) +
                 ": no object \"" + kResumePlaceName + "\"; the level's end is where the player stands");
    return false;
  }
  if (!player) return false;
  // In the player's parent space (the resume place may sit under the level); she keeps her depth.
  Transform* pt = player->transform();
  Vector3 t = place->transform()->Position();
  // A player without a parent takes the world position as it is.
  if (Transform* parent = pt->Parent()) t = parent->InverseTransformPoint(t);
  pt->SetLocalPosition({t.x, t.y, pt->LocalPosition().z});
  return true;
}

bool Journey::ContinueAfterMenu(World* world) {
  if (!exitPending_) return false;  // a pause: she goes on where she is
  // Used up at once, so a later Continue without a new touch of the exit counts as a pause.
  exitPending_ = false;
  PlacePlayerAtResume(world);
  if (ended_) return true;  // back at the exit once more: the way on is still there
  // Stays set until the next StartLevel, so touching the exit again moves her to the resume place
  // but starts no second celebration.
  ended_ = true;
  Reach(CurrentName());
  Log::Info("Journey: \"" + CurrentName() + "\" ends with " + std::to_string(helpedHere_.size()) +
            " friends helped");
  Celebration::Start(world, *this);
  return true;
}

void Journey::LeaveOutUnknownFriends(World& world) {
  auto it = progress_.helped.find(CurrentName());
  if (it == progress_.helped.end() || it->second.empty()) return;
  // A friend can be helped when it waits for a key, or once did.
  std::vector<std::string> known;
  for (CharacterSettings* s : world.FindObjectsOfType<CharacterSettings>(true))
    if ((s->isLocked && s->key) || s->isWasLocked) known.push_back(s->name());
  std::vector<std::string>& names = it->second;
  std::string unknown;
  // Every unknown name is removed, but the single warning names only the first.
  std::erase_if(names, [&](const std::string& n) {
    const bool out = std::find(known.begin(), known.end(), n) == known.end();
    if (out && unknown.empty()) unknown = n;
    return out;
  });
  if (unknown.empty()) return;
  Log::Warning("Progress: " + store_.Path() + ": \"" + unknown + "\" is no friend of the level \"" +
               CurrentName() + "\" that can be helped; its star is left out");
  Save();
}

void Journey::OnFrame() {
  World* w = world();
  if (!w) return;
  if (checkFriends_) {
    checkFriends_ = false;
    LeaveOutUnknownFriends(*w);
  }
  // Tried each frame until the menu is there; once row_ is empty again, a new row is made.
  if (!row_ && MCtrl::mainMenu) row_ = LevelRow::AddTo(*this);
  if (started_ && !hints_)
    if (Hints* h = Hints::AddTo(*w, *this)) hints_ = h->gameObject();
}

}  // namespace vel
