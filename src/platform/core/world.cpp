#include "platform/core/world.h"

#include <algorithm>

#include "platform/base/assert.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace vel {
namespace {
std::vector<World*>& Worlds() {
  static std::vector<World*> worlds;
  return worlds;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

World::World() {
  Worlds().push_back(this);
  current_ = this;
}

World::~World() {
  DestroyAll(false);
  graveyard_.clear();
  for (auto& e : sequences_)
    if (e.root) e.root.destroy();
  sequences_.clear();
  auto& w = Worlds();
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
  current_ = w.empty() ? nullptr : w.back();
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = go.get();
  objects_[raw->GetInstanceID()] = std::move(go);
  AddRoot(raw);
  if (parent && parent->gameObject()->world() == this && !parent->gameObject()->IsDestroyed())
    raw->transform()->SetParent(parent, false);
  return raw;
}

int World::RootIndexOf(const GameObject* object) const {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::Destroy(GameObject* object, float delaySeconds) {
  VEL_ASSERT(object, "Destroy of no object");
  if (!object || object->IsDestroyed()) return;
  if (delaySeconds > 0)
    delayedDestroy_.push_back({Time::GameSeconds() + delaySeconds, Ref<GameObject>(object)});
  else
    pendingDestroy_.push_back(Ref<GameObject>(object));
}

void World::Destroy(Component* component) {
  VEL_ASSERT(component, "Destroy of no component");
  if (component && component->gameObject()) component->gameObject()->RemoveComponent(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (object && !object->IsDestroyed()) DestroyNow(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  object->transform()->SetParent(nullptr);
  persistent_.insert(object->GetInstanceID());
}

void World::DestroyNow(GameObject* object) {
  frameOrderDirty_ = true;
  object->RunDestruction();
  // Release the tree, children first.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (Transform* c : g->transform()->Children()) stack.push_back(c->gameObject());
  }
  Transform* t = object->transform();
  if (t->Parent())
    t->DetachFromParentForWorld();
  else
    RemoveRoot(object);
  // Their memory stays until the frame ends, so walks of this frame never meet a freed object.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    persistent_.erase((*it)->GetInstanceID());
    auto found = objects_.find((*it)->GetInstanceID());
    if (found == objects_.end()) continue;
    graveyard_.push_back(std::move(found->second));
    objects_.erase(found);
  }
}

void World::DestroyAll(bool keepPersistent) {
  auto roots = roots_;
  for (GameObject* r : roots) {
    if (keepPersistent && persistent_.count(r->GetInstanceID())) continue;
    if (!r->IsDestroyed() || objects_.count(r->GetInstanceID())) DestroyNow(r);
  }
}

// The first active object, depth first in scene order, that `match` accepts.
GameObject* World::FindActive(const std::function<bool(const GameObject&)>& match) const {
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->IsDestroyed() || !g->ActiveSelf()) continue;
    if (match(*g)) return g;
    auto& ch = g->transform()->Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* go = FindPath(nameOrPath);
    return go && go->ActiveInHierarchy() ? go : nullptr;
  }
  return FindActive([nameOrPath](const GameObject& g) { return g.name == nameOrPath; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return FindActive([tag](const GameObject& g) { return g.tag == tag; });
}

GameObject* World::FindPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->IsDestroyed() || r->name != first) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

bool World::LoadScene(const std::string& path) {
  DestroyAll(true);
  scenePath_ = path;
  return SceneLoader::LoadScene(*this, path);
}

void World::ReloadScene() { reloadRequested_ = true; }

GameObject* World::Instantiate(const std::string& templatePath, Transform* parent) {
  return SceneLoader::Instantiate(*this, templatePath, parent);
}

// ---------------------------------------------------------------- the frame

void World::CollectComponents(GameObject* go, std::vector<Component*>& out) const {
  if (go->IsDestroyed() || !go->ActiveSelf()) return;
  for (Component* c : go->FrameComponents())
    if (!c->removed) out.push_back(c);
  for (Transform* child : go->transform()->Children()) CollectComponents(child->gameObject(), out);
}

// Walks run over this list while moments may change the scene: a change only marks it, and it is
// rebuilt before the next walk starts (the frame's and each physics step's), never during one.
void World::RefreshFrameOrder() {
  if (!frameOrderDirty_) return;
  frameOrderDirty_ = false;
  frameOrder_.clear();
  for (GameObject* r : roots_) CollectComponents(r, frameOrder_);
  std::stable_sort(frameOrder_.begin(), frameOrder_.end(), [](const Component* a, const Component* b) {
    return static_cast<int>(a->Order()) < static_cast<int>(b->Order());
  });
}

namespace {
// A snapshot entry may have been destroyed or switched off by an earlier call of the same walk; its
// memory lives on until the frame ends.
bool StillRuns(const Component* c) { return !c->removed && c->enableNotified && c->IsActiveAndEnabled(); }
}  // namespace

void World::Step(double deltaSeconds) {
  if (deltaSeconds < 0) deltaSeconds = 0;
  realtimeFallback_ += deltaSeconds;
  double realtime = realtimeSource_ ? realtimeSource_() : realtimeFallback_;
  Time::BeginFrame(deltaSeconds, realtime);

  RunHooks(FramePhase::Input);  // devices and replays queue their events here
  Input::NewFrame();
  RunHooks(FramePhase::InputReady);

  RefreshFrameOrder();
  const std::vector<Component*>& frame = frameOrder_;
  for (bool focused : Input::FocusChanges())
    for (Component* c : frame)
      if (StillRuns(c)) c->OnFocus(focused);
  for (Component* c : frame) {
    if (!StillRuns(c) || c->firstFrameDone) continue;
    c->firstFrameDone = true;
    c->OnFirstFrame();
  }
  for (Component* c : frame)
    if (StillRuns(c) && c->firstFrameDone) c->OnFrame();

  RunSequences();

  for (Component* c : frame)
    if (StillRuns(c) && c->firstFrameDone) c->OnLateFrame();

  physicsAccumulator_ += deltaSeconds;
  int steps = 0;
  while (physicsAccumulator_ >= Time::kFixedDeltaSeconds - 1e-6) {
    physicsAccumulator_ -= Time::kFixedDeltaSeconds;
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physicsAccumulator_ = 0;  // far behind: drop the rest rather than spiral
      break;
    }
    RunPhysicsStep();
  }

  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);
  FinishFrame();
}

void World::RunPhysicsStep() {
  Time::SetInPhysicsStep(true);
  RefreshFrameOrder();
  for (Component* c : frameOrder_)
    if (StillRuns(c)) c->OnPhysicsStep();
  DispatchContacts();
  Time::SetInPhysicsStep(false);
}

void World::FinishFrame() {
  double now = Time::GameSeconds();
  for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
    if (!it->second) {
      it = delayedDestroy_.erase(it);
    } else if (it->first <= now) {
      pendingDestroy_.push_back(it->second);
      it = delayedDestroy_.erase(it);
    } else {
      ++it;
    }
  }
  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& r : pending)
    if (GameObject* g = r.Get()) DestroyNow(g);
  hooks_.erase(
      std::remove_if(hooks_.begin(), hooks_.end(), [](const std::unique_ptr<Hook>& h) { return h->removed; }),
      hooks_.end());
  auto purge = std::move(pendingPurge_);
  pendingPurge_.clear();
  for (auto& r : purge)
    if (GameObject* g = r.Get()) g->PurgeRemovedComponents();
  if (reloadRequested_) {
    reloadRequested_ = false;
    Log::Info("World: reloading scene " + scenePath_);
    LoadScene(scenePath_);
  }
  graveyard_.clear();
}

void World::AddRoot(GameObject* object) {
  roots_.push_back(object);
  frameOrderDirty_ = true;
}

void World::RemoveRoot(GameObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  frameOrderDirty_ = true;
}

void World::QueuePurge(GameObject* object) { pendingPurge_.push_back(Ref<GameObject>(object)); }

int World::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back(std::make_unique<Hook>(Hook{nextHook_, phase, std::move(hook)}));
  return nextHook_++;
}

// A removed hook is only marked here (it may be the one running); the list is compacted at the end
// of the frame, so a walk of the list is never disturbed.
void World::RemoveHook(int id) {
  for (auto& h : hooks_)
    if (h->id == id) h->removed = true;
}

void World::RunHooks(FramePhase phase) {
  size_t count = hooks_.size();  // hooks added now run from the next frame
  for (size_t i = 0; i < count; ++i) {
    Hook& h = *hooks_[i];
    if (h.phase == phase && !h.removed && h.fn) h.fn();
  }
}

// ---------------------------------------------------------------- sequences

SequenceHandle World::StartSequence(Component* owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return 0;
  SequenceHandle id = nextSequence_++;
  h.resume();  // runs at once up to its first wait
  if (h.done()) {
    h.destroy();
    return id;
  }
  sequences_.push_back({id, Ref<Component>(owner), owner, h});
  return id;
}

void World::StopSequence(SequenceHandle handle) {
  for (auto& e : sequences_)
    if (e.id == handle && e.root) {
      // Destroying the root also frees a child it waits on? No: children are separate frames.
      for (Sequence::Handle h = e.root; h;) {
        Sequence::Handle child =
            h.promise().wait == Sequence::Wait::Child ? h.promise().child : Sequence::Handle{};
        h.destroy();
        h = child;
      }
      e.root = {};
    }
}

void World::StopSequencesOf(Component* owner) {
  for (auto& e : sequences_)
    if (e.ownerRaw == owner && e.root) StopSequence(e.id);
}

void World::StopSequencesOf(GameObject* owner) {
  for (auto& e : sequences_) {
    if (!e.root) continue;
    Component* c = e.owner.Get();
    if (!c || c->gameObject() == owner) StopSequence(e.id);
  }
}

bool World::AdvanceSequence(SequenceEntry& e) {
  // Find the innermost running sequence: the one that is not waiting on a child.
  std::vector<Sequence::Handle> chain{e.root};
  while (chain.back().promise().wait == Sequence::Wait::Child && chain.back().promise().child &&
         !chain.back().promise().child.done())
    chain.push_back(chain.back().promise().child);
  Sequence::Handle h = chain.back();
  auto& p = h.promise();
  bool ready = false;
  switch (p.wait) {
    case Sequence::Wait::None:
    case Sequence::Wait::Frame:
    case Sequence::Wait::Child:
      ready = true;
      break;
    case Sequence::Wait::Until:
      ready = Time::GameSeconds() >= p.resumeAt - 1e-6;
      break;
    case Sequence::Wait::Condition:
      ready = !p.condition || p.condition();
      break;
  }
  if (!ready) return true;
  p.wait = Sequence::Wait::None;
  h.resume();
  // Unwind finished children into their parents, which go on at once.
  while (h.done()) {
    if (chain.size() == 1) return false;
    chain.pop_back();
    Sequence::Handle parent = chain.back();
    parent.promise().child = {};
    parent.promise().wait = Sequence::Wait::None;
    h.destroy();
    h = parent;
    h.resume();
  }
  return true;
}

void World::RunSequences() {
  size_t count = sequences_.size();  // sequences started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    SequenceEntry& e = sequences_[i];
    if (!e.root) continue;
    Component* owner = e.owner.Get();
    if (!owner || !owner->gameObject()->ActiveInHierarchy()) {
      StopSequence(e.id);
      continue;
    }
    Sequence::Handle root = e.root;
    SequenceHandle id = e.id;
    bool running = AdvanceSequence(sequences_[i]);
    if (!running) {
      // The entry may have moved if the sequence started others; find it by id.
      for (auto& x : sequences_)
        if (x.id == id && x.root == root) {
          x.root.destroy();
          x.root = {};
        }
    }
  }
  sequences_.erase(
      std::remove_if(sequences_.begin(), sequences_.end(), [](const SequenceEntry& e) { return !e.root; }),
      sequences_.end());
}

// ---------------------------------------------------------------- physics

void World::RegisterCollider(BoxCollider* c) {
  if (c->ColliderId() >= 0) return;
  c->SyncToPhysics();
}

void World::UnregisterCollider(BoxCollider* c) {
  dirtyColliders_.erase(std::remove(dirtyColliders_.begin(), dirtyColliders_.end(), c),
                        dirtyColliders_.end());
  c->RemoveFromPhysics();
}

void World::MarkColliderDirty(BoxCollider* c, uint32_t layers) {
  dirtyLayers_ |= layers;
  if (c->dirty) return;
  c->dirty = true;
  dirtyColliders_.push_back(c);
}

void World::SyncDirtyColliders() {
  // The two lists trade places, so neither gives up its memory: a sync allocates nothing.
  syncingColliders_.swap(dirtyColliders_);
  dirtyLayers_ = 0;
  for (BoxCollider* c : syncingColliders_)
    if (c->dirty && c->ColliderId() >= 0) c->SyncToPhysics();
  syncingColliders_.clear();
}

void World::DispatchContacts() {
  SyncColliders();
  overlapScratch_.clear();
  physics_.FindTriggerOverlaps(overlapScratch_);  // sorted, no duplicates
  // Both lists are sorted by ids: one walk pairs this step's overlaps with the last step's. A pair
  // that goes on keeps its references; only new pairs take new ones.
  std::swap(previousContacts_, contacts_);
  contacts_.clear();
  struct Event {
    int kind;  // 0 begin, 1 stay, 2 end
    const Ref<BoxCollider>* a;
    const Ref<BoxCollider>* b;
  };
  std::vector<Event> events;
  events.reserve(overlapScratch_.size());
  size_t p = 0;
  for (auto& pair : overlapScratch_) {
    auto* a = static_cast<BoxCollider*>(physics_.User(pair.first));
    auto* b = static_cast<BoxCollider*>(physics_.User(pair.second));
    if (!a || !b) continue;
    while (p < previousContacts_.size() && previousContacts_[p].ids < pair) ++p;
    Contact* prev =
        p < previousContacts_.size() && previousContacts_[p].ids == pair ? &previousContacts_[p] : nullptr;
    if (prev && prev->a.Get() == a && prev->b.Get() == b) {
      contacts_.push_back({pair, std::move(prev->a), std::move(prev->b)});
      prev->ids = {-1, -1};  // taken over: neither ended nor read again
      events.push_back({1, nullptr, nullptr});
    } else {
      contacts_.push_back({pair, Ref<BoxCollider>(a), Ref<BoxCollider>(b)});
      events.push_back({0, nullptr, nullptr});
    }
  }
  // The references live in contacts_ now, which no longer grows this step.
  for (size_t i = 0; i < events.size(); ++i) {
    events[i].a = &contacts_[i].a;
    events[i].b = &contacts_[i].b;
  }
  size_t n = 0;
  for (Contact& old : previousContacts_) {
    if (old.ids.first < 0) continue;
    while (n < contacts_.size() && contacts_[n].ids < old.ids) ++n;
    if (n < contacts_.size() && contacts_[n].ids == old.ids) continue;
    // Ended: both still exist and are enabled, but no longer overlap.
    BoxCollider* a = old.a.Get();
    BoxCollider* b = old.b.Get();
    if (a && b && a->ColliderId() == old.ids.first && b->ColliderId() == old.ids.second)
      events.push_back({2, &old.a, &old.b});
  }
  auto send = [](int kind, BoxCollider* self, BoxCollider* other) {
    GameObject* go = self->gameObject();
    if (!go->ActiveInHierarchy()) return;
    // Components stay in memory until the frame ends, so the list may be walked by index even if a
    // handler adds or removes components (the list is rebuilt only after that).
    const auto& listeners = go->ContactListeners();
    for (size_t i = 0; i < listeners.size(); ++i) {
      Component* c = listeners[i];
      if (c->removed || !other->IsAlive()) continue;
      if (kind == 0)
        c->OnContactBegin(other);
      else if (kind == 1)
        c->OnContactStay(other);
      else
        c->OnContactEnd(other);
    }
  };
  for (auto& e : events) {
    BoxCollider* a = e.a->Get();
    BoxCollider* b = e.b->Get();
    if (!a || !b) continue;
    send(e.kind, a, b);
    if ((b = e.b->Get()) && (a = e.a->Get())) send(e.kind, b, a);
  }
}

}  // namespace vel
