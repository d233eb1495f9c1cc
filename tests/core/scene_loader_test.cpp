#include "platform/core/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "test_world.h"

namespace vel {
namespace {

enum class Mood { Calm, Happy };
}  // namespace
template <>
struct EnumNames<Mood> {
  static constexpr const char* const kNames[] = {"Calm", "Happy", nullptr};
  static constexpr const char* const* names = kNames;
};
namespace {

struct Details {
  float speed = 1;
  std::vector<int> steps;
  static void Fields(FieldTable<Details>& t) {
    t.Add("speed", &Details::speed);
    t.Add("steps", &Details::steps);
  }
};

struct Probe : Component {
  int count = 0;
  std::u16string text;
  Color tint{};
  Mood mood = Mood::Calm;
  Details details;
  Ref<GameObject> target;
  Ref<BoxCollider> box;
  std::vector<Ref<Transform>> points;
  bool createdWithTarget = false;
  static void Fields(FieldTable<Probe>& t) {
    t.Add("count", &Probe::count);
    t.Add("text", &Probe::text);
    t.Add("tint", &Probe::tint);
    t.Add("mood", &Probe::mood);
    t.Add("details", &Probe::details);
    t.Add("target", &Probe::target);
    t.Add("box", &Probe::box);
    t.Add("points", &Probe::points);
  }
  void OnCreate() override { createdWithTarget = static_cast<bool>(target); }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Instance().Add<Probe>("Probe");
    dir = std::filesystem::temp_directory_path() / ("vel-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SceneLoader::ForgetTemplates();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    auto p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  testing::TestWorld tw;
  std::filesystem::path dir;
};

TEST_F(SceneLoaderTest, FillsFieldsAndResolvesReferencesBeforeCreation) {
  std::string path = Write("s.json", R"({"objects": [
    {"name": "Probe", "position": [1, 2, 0], "layer": 8, "tag": "Player",
     "components": [{"type": "Probe", "count": 3, "text": "Вельмира", "tint": "#ff8000",
                     "mood": "Happy", "details": {"speed": 2.5, "steps": [1, 2]},
                     "target": "Level/Wall", "box": "Level/Wall", "points": ["Level", "Level/Wall"]}]},
    {"name": "Level", "children": [
       {"name": "Wall", "position": [5, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 1]}]}]}
  ]})");
  LogCapture log;
  ASSERT_TRUE(tw.world.LoadScene(path));
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
  GameObject* go = tw.world.Find("Probe");
  ASSERT_NE(go, nullptr);
  auto* p = go->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(go->Layer(), 8);
  EXPECT_EQ(go->tag, "Player");
  EXPECT_EQ(go->transform()->Position(), Vector3(1, 2, 0));
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->text, u"Вельмира");
  EXPECT_EQ(p->tint, (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(p->mood, Mood::Happy);
  EXPECT_FLOAT_EQ(p->details.speed, 2.5f);
  EXPECT_EQ(p->details.steps, (std::vector<int>{1, 2}));
  GameObject* wall = tw.world.Find("Level/Wall");
  EXPECT_EQ(p->target.Get(), wall);
  EXPECT_EQ(p->box.Get(), wall->GetComponent<BoxCollider>());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[1].Get(), wall->transform());
  EXPECT_TRUE(p->createdWithTarget);
}

TEST_F(SceneLoaderTest, BadContentIsReportedWithFileObjectAndFieldAndTheRestLoads) {
  std::string path = Write("bad.json", R"({"objects": [
    {"name": "A", "components": [{"type": "NoSuchThing"}, {"type": "Probe", "count": "many", "target": "Nope"}]},
    {"name": "B"}
  ]})");
  LogCapture log;
  ASSERT_TRUE(tw.world.LoadScene(path));
  auto w = log.Warnings();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NE(w[0].find("object \"A\""), std::string::npos);
  EXPECT_NE(w[0].find("unknown component type \"NoSuchThing\""), std::string::npos);
  EXPECT_NE(w[1].find("field \"count\""), std::string::npos);
  EXPECT_NE(w[2].find("field \"target\": no object at \"Nope\""), std::string::npos);
  EXPECT_NE(w[2].find("bad.json"), std::string::npos);
  EXPECT_NE(tw.world.Find("B"), nullptr);
  EXPECT_EQ(tw.world.Find("A")->GetComponent<Probe>()->count, 0);
}

TEST_F(SceneLoaderTest, SyntaxErrorAndMissingFileAreOneWarningEach) {
  std::string path = Write("broken.json", R"({"objects": [ {"name": )");
  LogCapture log;
  EXPECT_FALSE(tw.world.LoadScene(path));
  EXPECT_FALSE(tw.world.LoadScene((dir / "missing.json").string()));
  auto w = log.Warnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NE(w[0].find("broken.json: not valid JSON"), std::string::npos);
  EXPECT_NE(w[1].find("missing.json: file not found"), std::string::npos);
}

TEST_F(SceneLoaderTest, TemplatesInstantiateWithRelativeReferencesAndSceneOverrides) {
  std::string tpl = Write(
      "friend.json", R"({"name": "Friend", "components": [{"type": "Probe", "count": 1, "target": "Eyes"}],
    "children": [{"name": "Eyes", "position": [0, 1, 0]}]})");
  std::string scene = Write("t.json", R"({"objects": [{"name": "Root"},
     {"name": "Bunny", "template": ")" + tpl +
                                          R"(", "position": [3, 0, 0],
      "components": [{"type": "Probe", "count": 5}]}]})");
  LogCapture log;
  ASSERT_TRUE(tw.world.LoadScene(scene));
  EXPECT_TRUE(log.Warnings().empty());
  GameObject* bunny = tw.world.Find("Bunny");
  ASSERT_NE(bunny, nullptr);
  auto* p = bunny->GetComponent<Probe>();
  EXPECT_EQ(p->count, 5);
  EXPECT_EQ(p->target.Get(), bunny->transform()->Find("Eyes")->gameObject());
  EXPECT_EQ(bunny->GetComponents<Probe>().size(), 1u);

  GameObject* copy = tw.world.Instantiate(tpl, tw.world.Find("Root")->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->Parent(), tw.world.Find("Root")->transform());
  EXPECT_EQ(copy->GetComponent<Probe>()->target.Get(), copy->transform()->Find("Eyes")->gameObject());
  EXPECT_TRUE(copy->GetComponent<Probe>()->createdWithTarget);
}

TEST_F(SceneLoaderTest, TemplateThatHoldsItselfIsBuiltOnceAndReported) {
  std::string tpl = (dir / "loop.json").string();
  Write("loop.json", R"({"name": "Loop", "children": [{"name": "Again", "template": ")" + tpl + R"("}]})");
  LogCapture log;
  GameObject* go = tw.world.Instantiate(tpl);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(log.Count("holds itself"), 1u);
}

TEST_F(SceneLoaderTest, ReloadReplacesTheSceneAtTheEndOfTheFrame) {
  std::string path = Write("r.json", R"({"objects": [{"name": "A"}]})");
  ASSERT_TRUE(tw.world.LoadScene(path));
  Ref<GameObject> first(tw.world.Find("A"));
  GameObject* kept = tw.world.CreateObject("Kept");
  tw.world.DontDestroyOnLoad(kept);
  tw.world.ReloadScene();
  EXPECT_TRUE(first);
  tw.Frames(1);
  EXPECT_FALSE(first);
  EXPECT_NE(tw.world.Find("A"), nullptr);
  EXPECT_EQ(tw.world.Find("Kept"), kept);
}

}  // namespace
}  // namespace vel
