#pragma once
// The world owns the scene and runs a frame:
//   input -> first-frame and frame moments -> timed sequences -> late frame moments
//   -> physics steps (fixed 50 Hz, as many as the elapsed time asks, contacts inside them)
//   -> tweens -> render -> deferred destruction (and a scene reload, when one was asked for).
// Within a moment components run by their FrameOrder, then in scene order. The tree is never changed
// under a walk: the order is rebuilt only between walks, and destruction waits for the end.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/assert.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"
#include "platform/physics/physics_world.h"

namespace vel {

class BoxCollider;

// Input: devices and replays queue their events. InputReady: this frame's input state is known
// (pointer moments on colliders). Then the moments, then Tweens, Render and EndOfFrame.
enum class FramePhase { Input, InputReady, Tweens, Render, EndOfFrame };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code's free look-ups use (the last one constructed and still alive).
  static World* Current() { return current_; }

  // ---- objects
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Destroys at the end of the frame, or once `delaySeconds` of game time have passed.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  // Destroys every object now, the kept ones too (shutting down).
  void DestroyAllObjects() { DestroyAll(false); }
  // Objects kept when the scene is reloaded.
  void DontDestroyOnLoad(GameObject* object);

  // An active object by name, or by path from a root when the text holds '/' (e.g. "Camera/GameMenu").
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // Any object by path from a root, active or not.
  GameObject* FindPath(std::string_view path) const;
  const std::vector<GameObject*>& Roots() const { return roots_; }
  int RootIndexOf(const GameObject* object) const;
  size_t ObjectCount() const { return objects_.size(); }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : roots_) {
      auto found = r->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // ---- scenes and templates (JSON; see scene_loader.h)
  // Replaces the scene with the one in the resource file at `path`; false (with a warning) when it
  // cannot be read at all.
  bool LoadScene(const std::string& path);
  // Reloads the current scene at the end of this frame.
  void ReloadScene();
  const std::string& ScenePath() const { return scenePath_; }
  // Builds a copy of a template resource (e.g. "Prefabs/Common/TextUI") under `parent`.
  GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);

  // ---- the frame
  void Step(double deltaSeconds);
  // Real time since start-up as the platform reports it; headless runs leave it to follow game time.
  void SetRealtimeSource(std::function<double()> source) { realtimeSource_ = std::move(source); }
  int AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(int id);
  // False while a loader builds a tree: its objects get their moments once it is whole.
  bool IsLive() const { return building_ == 0; }
  void SetBuilding(bool building) {
    VEL_ASSERT(building || building_ > 0, "SetBuilding(false) without a SetBuilding(true) before it");
    if (building || building_ > 0) building_ += building ? 1 : -1;
  }

  // ---- sequences
  SequenceHandle StartSequence(Component* owner, Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopSequencesOf(Component* owner);
  void StopSequencesOf(GameObject* owner);
  size_t RunningSequenceCount() const { return sequences_.size(); }

  // ---- physics
  PhysicsWorld& Physics() { return physics_; }
  void RegisterCollider(BoxCollider* c);
  void UnregisterCollider(BoxCollider* c);
  // A collider moved or changed: `layers` holds the layer the physics world knows it by and its
  // object's layer now.
  void MarkColliderDirty(BoxCollider* c, uint32_t layers);
  // Brings every moved collider up to date before a query that could see one of them. A ray sees only
  // the layers of its mask, so a ray whose mask holds none of the moved colliders' layers, old or new,
  // gets the same answer without the sync.
  void SyncColliders(uint32_t layerMask = ~0u) {
    if (dirtyLayers_ & layerMask) SyncDirtyColliders();
  }

  // Internal.
  void QueuePurge(GameObject* object);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  // Components were added or purged, or objects were activated, deactivated, re-parented or
  // destroyed: the frame order is rebuilt before the next walk.
  void MarkFrameOrderDirty() { frameOrderDirty_ = true; }

 private:
  struct SequenceEntry {
    SequenceHandle id;
    Ref<Component> owner;
    Component* ownerRaw;
    Sequence::Handle root;
  };
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
    bool removed = false;
  };

  void RefreshFrameOrder();
  void CollectComponents(GameObject* go, std::vector<Component*>& out) const;
  GameObject* FindActive(const std::function<bool(const GameObject&)>& match) const;
  void RunSequences();
  bool AdvanceSequence(SequenceEntry& e);  // false when it ended
  void RunPhysicsStep();
  void DispatchContacts();
  void RunHooks(FramePhase phase);
  void FinishFrame();
  void DestroyNow(GameObject* object);
  void DestroyAll(bool keepPersistent);

  friend class SceneLoader;
  std::unordered_map<int, std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed this frame, freed at its end
  // Sorted once whenever the set of components changes; between changes every walk reuses it.
  std::vector<Component*> frameOrder_;
  bool frameOrderDirty_ = true;
  std::vector<GameObject*> roots_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroy_;
  std::vector<Ref<GameObject>> pendingPurge_;
  std::set<int> persistent_;
  std::vector<SequenceEntry> sequences_;
  SequenceHandle nextSequence_ = 1;
  std::vector<std::unique_ptr<Hook>> hooks_;  // stable: a hook may add hooks while it runs
  int nextHook_ = 1;
  std::function<double()> realtimeSource_;
  double physicsAccumulator_ = 0;
  double realtimeFallback_ = 0;
  int building_ = 0;
  bool reloadRequested_ = false;
  std::string scenePath_;

  static inline World* current_ = nullptr;  // the last of the living worlds, read by every ray cast

  PhysicsWorld physics_;
  void SyncDirtyColliders();
  std::vector<BoxCollider*> dirtyColliders_;
  uint32_t dirtyLayers_ = 0;  // every layer bit of the dirty colliders (a removed one's may linger)
  std::vector<BoxCollider*> syncingColliders_;  // the dirty list while a sync walks it
  // Trigger pairs overlapping after the last physics step, sorted by collider ids.
  struct Contact {
    std::pair<int, int> ids;
    Ref<BoxCollider> a, b;
  };
  std::vector<Contact> contacts_, previousContacts_;
  std::vector<std::pair<int, int>> overlapScratch_;
};

// Free look-ups on the current world, as game code writes them.
inline void Destroy(GameObject* o, float delay = 0) {
  VEL_ASSERT(o, "Destroy of no object");
  if (o && o->world()) o->world()->Destroy(o, delay);
}

}  // namespace vel
