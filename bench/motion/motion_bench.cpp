// One frame of character motion (the late frames and one physics step with its contacts) of the player
// and 100 friends on a 500 x 50 tile level, beside the raw ray casts that the same motion makes, recorded
// from it and timed alone; and the same on a level ten times as wide.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "body/character_settings.h"
#include "body/probe_cast.h"
#include "core/m_ctrl.h"
#include "friends/friends_character_controller.h"
#include "friends/health_handler.h"
#include "input/raycast_character_input.h"
#include "motion/raycast_character_controller.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/physics.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel::bench {
namespace {

constexpr int kGround = 0, kWater = 4, kClimb = 8, kOneWay = 11, kPlayerLayer = 10;
constexpr int kFriends = 100;
constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kRecordedFrames = 100;

template <class T>
T* Add(GameObject* go) {
  return static_cast<T*>(go->Attach(std::make_unique<T>(), false));
}

RaycastCollider Probe(Vector3 offset, float distance, RC_Direction d) {
  RaycastCollider p;
  p.offset = offset;
  p.distance = distance;
  p.direction = d;
  return p;
}

// A level as a tile map gives it: runs of tiles merged into boxes within 16-tile chunks.
struct Level {
  explicit Level(int scale) {
    RegisterAllComponents();
    Log::SetConsoleEnabled(false);
    Time::Reset();
    MCtrl::ResetSharedState();
    // The player swims now and then and loses health under water; a game over would reload the scene,
    // which here is no scene at all.
    HealthHandler::points = 1 << 30;
    width = 500 * scale;
    const int height = 50;
    std::mt19937 rng(7);
    // One holder object per physics layer with all its boxes, as the tile map builds them.
    std::map<int, GameObject*> holders;
    auto box = [&](float x0, float y0, float x1, float y1, int layer, bool trigger) {
      GameObject*& holder = holders[layer];
      if (!holder) {
        holder = world.CreateObject("layer " + std::to_string(layer));
        holder->SetLayer(layer);
      }
      auto b = std::make_unique<BoxCollider>();
      b->center = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
      b->size = {x1 - x0, y1 - y0, 1};
      b->isTrigger = trigger;
      b->isStatic = true;
      holder->Attach(std::move(b));
    };
    for (int x = 0; x < width; x += 16) {
      box(x, 0, x + 16, 1, kGround, false);                // floor
      box(x, height - 1, x + 16, height, kGround, false);  // ceiling
    }
    for (int x = 24; x < width; x += 25) box(x, 1, x + 1, 4, kGround, false);  // low walls
    std::uniform_int_distribution<int> px(0, width - 10), py(6, height - 6), pw(3, 8);
    for (int i = 0; i < 40 * scale; ++i) {
      int x = px(rng), y = py(rng), w = pw(rng);
      box(x, y, x + w, y + 1, i % 3 == 0 ? kGround : kOneWay, false);
    }
    for (int i = 0; i < 2 * scale; ++i) {
      int x = px(rng);
      box(x, 1, x + 6, 5, kWater, true);
      box(x + 8, 1, x + 9, 12, kClimb, true);
    }

    GameObject* p = world.CreateObject("Player");
    p->tag = "Player";
    p->SetLayer(kPlayerLayer);
    player = p->transform();
    player->SetPosition({2, 1.8f, 0});
    auto* pb = Add<BoxCollider>(p);
    pb->size = {0.9f, 1.6f, 1};
    pb->isTrigger = true;
    input = Add<RaycastCharacterInput>(p);
    input->x = 1;
    auto* c = Add<RaycastCharacterController>(p);
    c->characterInput = input;
    c->backgroundLayer = kGround;
    c->passThroughLayer = kOneWay;
    c->passWaterLayer = kWater;
    c->climableLayer = kClimb;
    for (float dx : {-0.3f, 0.0f, 0.3f})
      c->feetColliders.push_back(Probe({dx, 0, 0}, 0.8f, RC_Direction::DOWN));
    for (float dx : {-0.3f, 0.3f}) c->headColliders.push_back(Probe({dx, 0, 0}, 0.8f, RC_Direction::UP));
    for (float dy : {-0.5f, 0.5f}) {
      c->sideColliders.push_back(Probe({0, dy, 0}, 0.4f, RC_Direction::LEFT));
      c->sideColliders.push_back(Probe({0, dy, 0}, 0.4f, RC_Direction::RIGHT));
    }
    p->RunCreation();
    movers.push_back(c);

    for (int i = 0; i < kFriends; ++i) {
      bool flyer = i % 5 == 4;
      GameObject* go = world.CreateObject("friend");
      go->tag = "Friend";
      float x = 3 + (width - 6) * (i + 0.5f) / kFriends;
      go->transform()->SetPosition({x, flyer ? 3.0f : 1.4f, 0});
      auto* b = Add<BoxCollider>(go);
      b->size = {0.8f, 0.8f, 1};
      b->isTrigger = true;
      Add<CharacterSettings>(go);
      auto* f = Add<FriendsCharacterController>(go);
      f->movement.walkSpeed = 2;
      f->movement.isVertical = flyer;
      f->isGravity = !flyer;
      for (auto d : {RC_Direction::LEFT, RC_Direction::RIGHT, RC_Direction::UP, RC_Direction::DOWN})
        f->sideColliders.push_back(Probe({0, 0, 0}, 0.4f, d));
      go->RunCreation();
      movers.push_back(f);
    }
    for (int i = 0; i < 50; ++i) Frame();  // settle
    frames.resize(kRecordedFrames);
    RecordRays();
  }

  // The player walks to one end of the level and back, jumping now and then, so that every frame is
  // one on the level and the vertical steps take every branch.
  void SteerPlayer() {
    const float x = player->Position().x;
    if (x > width - 10) input->x = -1;
    if (x < 10) input->x = 1;
    input->jumpButtonDown = (++frame % 40) == 0;
    input->jumpButtonHeld = frame % 40 < 10;
  }
  void Frame() {
    SteerPlayer();
    world.Step(kStep);
  }
  // The 101 controllers' late frames, called directly, without the world's walk over every component
  // and its contact dispatch.
  void LateFrames() {
    Time::BeginFrame(kStep, Time::RealSeconds() + kStep);
    SteerPlayer();
    for (const Ref<Component>& c : movers) c.Get()->OnLateFrame();
  }
  // The rays of the next frames, for BM_ProbeRaysAlone: taken after every motion run, so that they are
  // the rays of the frames that the motion has reached.
  void RecordRays() {
    for (auto& rays : frames) {
      rays.clear();
      ProbeRecorder::rays = &rays;
      LateFrames();
      ProbeRecorder::rays = nullptr;
    }
  }

  World world;
  int width = 0;
  std::vector<Ref<Component>> movers;  // the player's and the friends' controllers
  Transform* player = nullptr;
  RaycastCharacterInput* input = nullptr;
  long frame = 0;
  std::vector<std::vector<ProbeRay>> frames;
};

// One level at a time: the ray casts of game code go to the newest world.
Level& LevelOf(int scale) {
  static std::unique_ptr<Level> level;
  static int current = 0;
  if (current != scale) {
    level.reset();
    level = std::make_unique<Level>(scale);
    current = scale;
  }
  return *level;
}

void BM_MotionFrame(benchmark::State& state) {
  Level& level = LevelOf(static_cast<int>(state.range(0)));
  for (auto _ : state) level.Frame();
  size_t rays = 0;
  for (auto& f : level.frames) rays += f.size();
  state.counters["rays_per_frame"] = static_cast<double>(rays) / level.frames.size();
}

// The motion's own share of a frame.
void BM_MotionLateFrames(benchmark::State& state) {
  Level& level = LevelOf(static_cast<int>(state.range(0)));
  for (const Ref<Component>& c : level.movers)
    if (!c) {
      state.SkipWithError("a controller left the level");
      return;
    }
  for (auto _ : state) level.LateFrames();
  level.RecordRays();
}

void BM_ProbeRaysAlone(benchmark::State& state) {
  Level& level = LevelOf(static_cast<int>(state.range(0)));
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    for (const ProbeRay& r : level.frames[i++ % level.frames.size()])
      hits += static_cast<bool>(Physics::Raycast(level.world, r.origin, r.direction, r.length, r.mask));
    benchmark::DoNotOptimize(hits);
  }
}

// Repetitions come from the command line (--benchmark_repetitions); with
// --benchmark_enable_random_interleaving=true the three run in turn, so a busy machine's drift falls on
// all of them alike and the ratios stay fair.
BENCHMARK(BM_MotionFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MotionLateFrames)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbeRaysAlone)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel::bench

BENCHMARK_MAIN();
