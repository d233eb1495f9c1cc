/*
 * Checks what RenderSystem hands on for a frame: which renderers a camera picks up, in what order,
 * and what is left to draw behind a mask. The fixture's Add places a named one-unit sprite, and
 * Seen runs Collect and turns the result into names, so most tests compare plain lists. Sprites
 * enter the pass by being created in the world, while the last test registers a hand-made renderer
 * and has to take it out again itself.
 */
#include "platform/video/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/video/draw_list.h"
#include "platform/video/sprite.h"
#include "platform/video/view_mask.h"
#include "video_fixture.h"

namespace vel {
namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  Sprite* Add(const std::string& name, Vector3 pos) {
    GameObject* go = cw.world.CreateObject(name);
    go->transform()->SetPosition(pos);
    Sprite* s = go->AddComponent<Sprite>();
    s->collection = "Test";
    s->SetSprite("red");
    return s;
  }
  // Collect gives base-class pointers. The cast back holds as long as a test that calls this puts
  // nothing but sprites into cw.world, since a null from it would be dereferenced.
  std::vector<std::string> Seen() {
    std::vector<Renderable*> out;
    RenderSystem::Collect(cw.world, *cw.camera, out);
    std::vector<std::string> names;
    for (Renderable* r : out) names.push_back(dynamic_cast<Sprite*>(r)->name());
    return names;
  }
  testing::TempAssets assets;
  // Declared after assets, so the world is built once the folder is mounted and torn down before
  // it is unmounted.
  testing::CameraWorld cw{64, 64, 4};  // sees x and y in -4 .. 4
  void SetUp() override { testing::WriteTestAtlas(assets); }
};

TEST_F(RenderSystemTest, FartherFirstAndEqualDepthsInTheOrderTheyCame) {
  Add("a1", {0, 0, 1});
  Add("b0", {0, 0, 0});
  Add("c1", {1, 0, 1});
  Add("d2", {0, 1, 2});
  Add("e1", {-1, 0, 1});
  Add("f-3", {0, 0, -3});
  EXPECT_EQ(Seen(), (std::vector<std::string>{"d2", "a1", "c1", "e1", "b0", "f-3"}));
  // Moving along z re-sorts; the tie order stays.
  cw.world.Find("a1")->transform()->SetPosition({0, 0, -5});
  EXPECT_EQ(Seen(), (std::vector<std::string>{"d2", "c1", "e1", "b0", "f-3", "a1"}));
}

TEST_F(RenderSystemTest, OnlyWhatTheCameraSeesIsCollected) {
  Add("in", {3.9f, 0, 0});
  Add("edge", {4.4f, 0, 0});  // one unit wide: its left edge is at 3.9
  Add("out", {4.6f, 0, 0});
  Add("far", {500, 300, 0});
  Sprite* hidden = Add("disabled", {0, 0, 0});
  hidden->SetEnabled(false);
  Add("inactive", {0, 0, 0})->gameObject()->SetActive(false);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"in", "edge"}));

  cw.world.Find("far")->transform()->SetPosition({0, -2, 0});
  // The view now spans x 96 .. 104, so "far", just moved to (0, -2), is outside it as well.
  cw.camera->transform()->SetPosition({100, 0, -50});
  EXPECT_TRUE(Seen().empty());
  cw.camera->transform()->SetPosition({0, 0, -50});
  EXPECT_EQ(Seen(), (std::vector<std::string>{"in", "edge", "far"}));
}

TEST_F(RenderSystemTest, AMaskInFrontHidesWhatIsBehindItButABackdrop) {
  Add("hidden", {-1, 0, 5});
  Add("backdrop", {1, 0, 5})->backdrop = true;
  GameObject* maskGo = cw.world.CreateObject("Mask");
  auto* mask = maskGo->AddComponent<ViewMask>();
  // Covers the whole view of -4 .. 4 and lies nearer than z 5. At 8 pixels a unit the backdrop
  // spans x 0.5 .. 1.5, which is pixels 36 .. 44.
  mask->size = {8, 8};
  mask->Rebuild();
  DrawList list;
  RenderSystem::Build(cw.world, *cw.camera, 64, 64, list);
  ASSERT_EQ(list.QuadCount(), 1);
  EXPECT_GT(list.Vertices()[0].x, 32);  // the backdrop's quad, right of the middle
}

TEST_F(RenderSystemTest, DestroyedRenderersLeaveThePass) {
  // The count is shared by the whole process, so it is compared with its value before the sprite.
  size_t before = RenderSystem::Count();
  Sprite* s = Add("gone", {0, 0, 0});
  EXPECT_EQ(RenderSystem::Count(), before + 1);
  cw.world.DestroyImmediate(s->gameObject());
  EXPECT_EQ(RenderSystem::Count(), before);
  EXPECT_TRUE(Seen().empty());
}

TEST_F(RenderSystemTest, ACullingMaskSkipsLayers) {
  Add("default", {0, 0, 0});
  Add("ui", {0, 0, 0})->gameObject()->SetLayer(5);
  cw.camera->cullingMask = 1u << 5;
  EXPECT_EQ(Seen(), (std::vector<std::string>{"ui"}));
}

// A renderer that lays itself out only when asked for its bounds, and reports that as a move, the way
// a text does after its text changed.
class LaidOutOnAsking : public Renderable {
 public:
  Vector2 at{0, 0};
  bool outdated = true;
  Rect WorldBounds() override {
    if (outdated) {
      // Cleared before the report, so that asking for the bounds from within Moved cannot report
      // again without end.
      outdated = false;
      RenderSystem::Moved(this);
    }
    return {at.x - 0.5f, at.y - 0.5f, 1, 1};
  }
  float SortDepth() override { return 0; }
  void Draw(DrawList&) override {}
};

TEST_F(RenderSystemTest, ARendererThatMovesWhileBinnedIsStillFollowed) {
  LaidOutOnAsking r;
  RenderSystem::Add(&r, &cw.world);
  auto seen = [&] {
    std::vector<Renderable*> out;
    RenderSystem::Collect(cw.world, *cw.camera, out);
    // Exactly one: a renderer listed twice after a move fails as well as a lost one.
    return std::count(out.begin(), out.end(), &r) == 1;
  };
  EXPECT_TRUE(seen());
  for (Vector2 to : {Vector2{100, 0}, Vector2{0, 0}, Vector2{0, 100}}) {
    r.at = to;
    r.outdated = true;
    RenderSystem::Moved(&r);
    EXPECT_EQ(seen(), to.x == 0 && to.y == 0) << to.x << " " << to.y;
  }
  // r lives on the stack and was added by its address, so it must leave before the test returns.
  RenderSystem::Remove(&r);
}

}  // namespace
}  // namespace vel
