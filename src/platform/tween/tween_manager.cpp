#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vel {
namespace {

// Frame deltas are floats: 60 steps of 1/60 s may sum to a hair under 1 s. A cycle this close to
// its end counts as ended, and a tween this short counts as instant.
constexpr double kTimeSlack = 1e-5;

struct Registration {
  const World* world;
  std::weak_ptr<TweenManager> manager;
};

std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;
  return registry;
}

void ForgetEnded() {
  auto& reg = Registry();
  reg.erase(std::remove_if(reg.begin(), reg.end(), [](const Registration& r) { return r.manager.expired(); }),
            reg.end());
}

Quaternion ToQuat(const glm::vec4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
glm::vec4 FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Into [-180, 180): the short way from one angle to another.
float WrapDegrees(float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); }

// Exactly `a` at 0, exactly `b` at 1, and exactly `a` all along when the two are equal.
template <class V>
V Lerp(const V& a, const V& b, float e) {
  return e >= 1 ? b : a + (b - a) * e;
}

bool Endless(const TweenRecord& r) { return r.loops < 0; }
bool Instant(const TweenRecord& r) { return r.duration <= kTimeSlack; }

}  // namespace

// ---------------------------------------------------------------- per world

std::shared_ptr<TweenManager> TweenManager::For(World& world) {
  if (auto found = Find(world)) return found;
  auto manager = std::make_shared<TweenManager>();
  // The hook owns the manager, so it lives exactly as long as the world's hooks do.
  world.AddHook(FramePhase::Tweens, [manager] { manager->Step(Time::DeltaTime(), Time::FrameCount()); });
  Registry().push_back({&world, manager});
  return manager;
}

std::shared_ptr<TweenManager> TweenManager::Find(const World& world) {
  ForgetEnded();  // a new world may reuse the address of one that ended
  for (auto& r : Registry())
    if (r.world == &world) return r.manager.lock();
  return nullptr;
}

void TweenManager::KillEverywhere(const void* key, bool complete) {
  // By index: a completion may start the first tween of another world.
  auto& reg = Registry();
  for (size_t i = 0; i < reg.size(); ++i)
    if (auto m = reg[i].manager.lock()) m->Kill(key, complete);
}

bool TweenManager::TweeningAnywhere(const void* key) {
  for (auto& r : Registry())
    if (auto m = r.manager.lock(); m && m->IsTweening(key)) return true;
  return false;
}

// ---------------------------------------------------------------- records

Tween TweenManager::Add(TweenRecord&& setup) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenRecord& r = slots_[slot];
  uint32_t generation = r.generation;
  r = std::move(setup);
  r.generation = generation;
  r.state = TweenState::Live;
  r.started = false;
  r.cyclesDone = 0;
  r.clock = 0;
  r.bornFrame = Time::FrameCount();
  r.bornInPhysicsStep = Time::InPhysicsStep();
  active_.push_back(slot);
  return Tween(weak_from_this(), slot, generation);
}

TweenRecord* TweenManager::Live(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  TweenRecord& r = slots_[slot];
  if (r.generation != generation || r.state != TweenState::Live) return nullptr;
  return &r;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (uint32_t s : active_)
    if (slots_[s].state == TweenState::Live) ++n;
  return n;
}

bool TweenManager::IsTweening(const void* key) const {
  if (!key) return false;
  for (uint32_t s : active_) {
    const TweenRecord& r = slots_[s];
    if (r.state == TweenState::Live && r.key == key && r.TargetAlive()) return true;
  }
  return false;
}

void TweenManager::Recycle() {
  if (busy_ > 0) return;
  auto dead = [this](uint32_t s) {
    TweenRecord& r = slots_[s];
    if (r.state != TweenState::Dead) return false;
    r.state = TweenState::Free;
    ++r.generation;
    r.life.reset();
    r.transform = nullptr;
    r.get = nullptr;
    r.set = nullptr;
    r.onComplete = nullptr;
    r.onLoop = nullptr;
    r.onUpdate = nullptr;
    free_.push_back(s);
    return true;
  };
  active_.erase(std::remove_if(active_.begin(), active_.end(), dead), active_.end());
}

// ---------------------------------------------------------------- killing

void TweenManager::Kill(const void* key, bool complete) {
  if (!key) return;
  ++busy_;
  // Tweens started by the completions below are not part of this kill.
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenRecord& r = slots_[active_[i]];
    if (r.state != TweenState::Live || r.key != key) continue;
    if (complete && r.TargetAlive())
      Complete(r);
    else
      r.state = TweenState::Dead;
  }
  --busy_;
  Recycle();
}

void TweenManager::KillOne(uint32_t slot, uint32_t generation, bool complete) {
  TweenRecord* r = Live(slot, generation);
  if (!r) return;
  ++busy_;
  if (complete && r->TargetAlive())
    Complete(*r);
  else
    r->state = TweenState::Dead;
  --busy_;
  Recycle();
}

void TweenManager::Complete(TweenRecord& r) {
  if (!r.started) Start(r);
  // The final value is the end of the last cycle; an endless tween ends its current one.
  int last = Endless(r) ? r.cyclesDone : std::max(r.loops - 1, 0);
  Apply(r, 1.0f, last);
  r.state = TweenState::Dead;  // before the callback, so a kill from inside it cannot complete twice
  if (r.onComplete && r.TargetAlive()) r.onComplete();
}

// ---------------------------------------------------------------- stepping

void TweenManager::Step(float delta, long frame) {
  ++busy_;
  size_t n = active_.size();  // tweens started from callbacks wait for the next phase
  for (size_t i = 0; i < n; ++i) {
    TweenRecord& r = slots_[active_[i]];
    if (r.state != TweenState::Live) continue;
    if (!r.TargetAlive()) {
      r.state = TweenState::Dead;  // silently: nothing may call into a destroyed object
      continue;
    }
    const bool heldThisFrame = r.bornFrame == frame && !r.bornInPhysicsStep;
    Advance(r, heldThisFrame ? 0.0 : static_cast<double>(delta));
  }
  --busy_;
  Recycle();
}

bool TweenManager::Call(TweenRecord& r, std::function<void()> TweenRecord::*which) {
  if (r.*which) {
    // Held aside while it runs, so a callback may replace itself through the handle.
    std::function<void()> running = std::move(r.*which);
    r.*which = nullptr;
    running();
    if (!(r.*which)) r.*which = std::move(running);
  }
  if (r.state != TweenState::Live) return false;  // killed from inside
  if (!r.TargetAlive()) {
    r.state = TweenState::Dead;
    return false;
  }
  return true;
}

void TweenManager::Advance(TweenRecord& r, double delta) {
  r.clock += delta;
  if (!r.started) {
    if (r.clock < r.delay - kTimeSlack) return;
    Start(r);
  }
  for (;;) {
    double local = r.clock - r.delay - static_cast<double>(r.cyclesDone) * r.duration;
    if (!Instant(r) && local < r.duration - kTimeSlack) {
      Apply(r, static_cast<float>(std::max(local, 0.0) / r.duration), r.cyclesDone);
      Call(r, &TweenRecord::onUpdate);
      return;
    }
    Apply(r, 1.0f, r.cyclesDone);
    ++r.cyclesDone;
    if (!Call(r, &TweenRecord::onUpdate) || !Call(r, &TweenRecord::onLoop)) return;
    if (!Endless(r) && r.cyclesDone >= r.loops) {
      r.state = TweenState::Dead;
      if (r.onComplete) r.onComplete();
      return;
    }
    if (Instant(r)) return;  // an endless instant tween runs one cycle a step
    // A step that lands on the end of a cycle shows that end; only time beyond it goes on.
    if (local - r.duration <= kTimeSlack) return;
  }
}

void TweenManager::Start(TweenRecord& r) {
  r.started = true;
  switch (r.kind) {
    case TweenKind::Position:
      r.from = glm::vec4(r.transform->Position(), 0.0f);
      break;
    case TweenKind::LocalPosition:
      r.from = glm::vec4(r.transform->LocalPosition(), 0.0f);
      break;
    case TweenKind::Euler:
    case TweenKind::LocalEuler: {
      Vector3 now = r.kind == TweenKind::Euler ? r.transform->EulerAngles() : r.transform->LocalEulerAngles();
      r.from = glm::vec4(now, 0.0f);
      for (int i = 0; i < 3; ++i) r.to[i] = r.from[i] + WrapDegrees(r.to[i] - r.from[i]);
      break;
    }
    case TweenKind::Rotation:
      r.from = FromQuat(r.transform->Rotation());
      break;
    case TweenKind::LocalRotation:
      r.from = FromQuat(r.transform->LocalRotation());
      break;
    case TweenKind::Value:
      r.from = r.get();
      break;
  }
}

void TweenManager::Apply(TweenRecord& r, float progress, int cycle) {
  bool backwards = r.loopType == LoopType::Yoyo && (cycle % 2) == 1;
  float e = EaseValue(r.ease, backwards ? 1.0f - progress : progress);
  switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition: {
      bool world = r.kind == TweenKind::Position;
      Vector3 v = world ? r.transform->Position() : r.transform->LocalPosition();
      for (int i = 0; i < 3; ++i)
        if (r.axes & (1 << i)) v[i] = Lerp(r.from[i], r.to[i], e);
      if (world)
        r.transform->SetPosition(v);
      else
        r.transform->SetLocalPosition(v);
      break;
    }
    case TweenKind::Euler:
      r.transform->SetEulerAngles(Lerp(Vector3(r.from), Vector3(r.to), e));
      break;
    case TweenKind::LocalEuler:
      r.transform->SetLocalEulerAngles(Lerp(Vector3(r.from), Vector3(r.to), e));
      break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      Quaternion q = e >= 1   ? ToQuat(r.to)
                     : e <= 0 ? ToQuat(r.from)
                              : glm::slerp(ToQuat(r.from), ToQuat(r.to), e);
      if (r.kind == TweenKind::Rotation)
        r.transform->SetRotation(q);
      else
        r.transform->SetLocalRotation(q);
      break;
    }
    case TweenKind::Value:
      r.set(Lerp(r.from, r.to, e));
      break;
  }
}

}  // namespace vel
