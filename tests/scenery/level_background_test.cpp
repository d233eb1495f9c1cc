// A level's own background: the camera's background pieces switch to the level's collection, and a
// collection that is missing or lacks a piece leaves the scene's background whole, with one warning.
#include "scenery/level_background.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/m_ctrl.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/register_components.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_collection.h"

namespace vel {
namespace {

struct Case {
  const char* collection;
  const char* drawnFrom;  // the collection the pieces show afterwards
  size_t warnings;
};

class LevelBackgroundTest : public ::testing::TestWithParam<Case> {};

TEST_P(LevelBackgroundTest, SwitchesEveryPieceOrNone) {
  const Case& c = GetParam();
  Resources::UnmountAll();
  ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
  SpriteCollections::Clear();
  RegisterVideoComponents();
  RegisterSceneryComponents();
  MCtrl::ResetSharedState();
  LogCapture log;
  auto world = std::make_unique<World>();
  GameObject* cam = world->CreateObject("Main Camera");
  MCtrl::f_camera = cam->AddComponent<Camera>();
  GameObject* menu = world->CreateObject("GameMenu", cam->transform());
  GameObject* background = world->CreateObject("BackGrd", menu->transform());
  std::vector<Sprite*> pieces;
  for (const char* name : {"bg_sky", "bg_hills_far", "bg_hills_near", "bg_hills_fill"}) {
    Sprite* s = world->CreateObject(name, background->transform())->AddComponent<Sprite>();
    s->collection = "Background";
    s->spriteName = name;
    pieces.push_back(s);
  }
  // A sprite of another collection under the background (the HUD's star) is left alone.
  Sprite* other = world->CreateObject("SkyStar", background->transform())->AddComponent<Sprite>();
  other->collection = "Hud";
  other->spriteName = "sky_star";
  world->CreateObject("TileMap")->AddComponent<LevelBackground>()->collection = c.collection;
  world->Step(1.0f / 60);

  for (Sprite* s : pieces) {
    EXPECT_EQ(s->collection, c.drawnFrom) << s->spriteName;
    ASSERT_NE(s->Def(), nullptr) << s->spriteName;  // the piece is drawn
  }
  EXPECT_EQ(other->collection, "Hud");
  EXPECT_EQ(log.Warnings().size(), c.warnings);
  if (c.warnings) {
    EXPECT_NE(log.Warnings()[0].find(c.collection), std::string::npos) << log.Warnings()[0];
  }
  world.reset();
  MCtrl::ResetSharedState();
}

INSTANTIATE_TEST_SUITE_P(Looks, LevelBackgroundTest,
                         ::testing::Values(Case{"BackgroundLake", "BackgroundLake", 0},
                                           Case{"BackgroundForest", "BackgroundForest", 0},
                                           Case{"NoSuchLook", "Background", 1},  // no such collection
                                           Case{"Woodland", "Background", 1}),   // no background pieces
                         [](const auto& info) { return std::string(info.param.collection); });

}  // namespace
}  // namespace vel
