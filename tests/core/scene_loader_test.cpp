/*
 * Writes small JSON scenes and templates to a temporary folder, loads them into a test world, and
 * checks the objects that come out together with the exact warnings logged on the way. The folder
 * is mounted as the assets, since templates are found there by name, while scenes are opened by
 * their full path. Probe, a component registered only for these tests, receives the field values
 * and notes whether its reference was already set when it was created. Damaged content is expected
 * to cost a warning and the damaged part, not the whole scene.
 */
#include "platform/core/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "test_world.h"

namespace vel {
namespace {

// Only 0 and 1 are values here, which is why the cases below give 7 and -1 as numbers out of
// range.
enum class Mood { Calm, Happy };
}  // namespace
// The unnamed namespace is closed around this and opened again after it, because a specialization
// cannot be declared in a namespace nested inside the one its template belongs to.
template <>
struct EnumNames<Mood> {
  // A name's position is the value of its enumerator, so "Happy" at 1 gives Mood::Happy. The order
  // must follow the enum, and nullptr ends the list.
  static constexpr const char* const kNames[] = {"Calm", "Happy", nullptr};
};
namespace {

// A plain struct with its own field table, so it can be read as a nested JSON object inside a
// component.
struct Details {
  // Not zero, so a test can tell a default that was kept from a value that was cleared.
  float speed = 1;
  std::vector<int> steps;
  static void Fields(FieldTable<Details>& t) {
    t.Add("speed", &Details::speed);
    t.Add("steps", &Details::steps);
  }
};

// Holds one member for each kind of field the loader is tested on: number, text, colour, enum,
// nested struct, references to an object and to a component, and a list of references. A new kind
// of field needs a member here and a line in Fields.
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
  // The strings are the JSON keys, and the warnings quote them as the field name, so the expected
  // texts below depend on them.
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
  // Records the state at this very moment; looking at target after loading could not show whether
  // it was set before or after creation.
  void OnCreate() override { createdWithTarget = static_cast<bool>(target); }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test programs that run at the same time out of each
  // other's files.
  void SetUp() override {
    ComponentRegistry::Instance().Add<Probe>();
    dir = std::filesystem::temp_directory_path() / ("vel-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Templates read by an earlier test must not stand in for the files this one writes.
    SceneLoader::ForgetTemplates();
    ASSERT_TRUE(Resources::Mount(dir.string()));  // templates are read from the assets only
  }
  // The folder is unmounted before it is deleted, so the assets do not point at a folder that is
  // gone.
  void TearDown() override {
    Resources::UnmountAll();
    std::filesystem::remove_all(dir);
  }
  // Returns the full path, which LoadScene takes; a template is named by the bare file name
  // instead. The temporary stream closes at the end of its statement, so the text is on disk
  // before anything loads it.
  std::string Write(const std::string& name, const std::string& text) {
    auto p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  testing::TestWorld tw;
  std::filesystem::path dir;
};

// Probe stands before Level in the file, so the objects it refers to come later than the
// references. They can only be found once the whole scene has been built, yet must be set before
// OnCreate runs.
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
  // The streamed text is evaluated only when the expectation fails, so the first warning is not
  // asked for while the list is empty.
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
  // "#ff8000" has hex 80 for green, which is 128 of 255; alpha is not given and becomes 1.
  EXPECT_EQ(p->tint, (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(p->mood, Mood::Happy);
  EXPECT_FLOAT_EQ(p->details.speed, 2.5f);
  EXPECT_EQ(p->details.steps, (std::vector<int>{1, 2}));
  GameObject* wall = tw.world.Find("Level/Wall");
  EXPECT_EQ(p->target.Get(), wall);
  // The same path "Level/Wall" gives the object for target and its BoxCollider for box: the type
  // of the Ref decides what is taken from the object found.
  EXPECT_EQ(p->box.Get(), wall->GetComponent<BoxCollider>());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[1].Get(), wall->transform());
  EXPECT_TRUE(p->createdWithTarget);
}

// Three mistakes in one object give three warnings, in the order checked here, and LoadScene still
// returns true. The unknown component is left out, while the Probe after it is built with count at
// 0.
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

// Each damaged object is one warning naming the file, the object and the field; the field keeps its
// default and the object is still built.
TEST_F(SceneLoaderTest, ValuesThatDoNotFitTheirFieldWarnOnceAndKeepTheDefault) {
  // One row of the table: the object goes alone into a scene of its own, and the two texts must
  // both occur in its single warning.
  struct Case {
    const char* object;   // the one object of the scene
    const char* where;    // object path and field in the warning
    const char* problem;  // what the warning says is wrong
    // Null where the warning alone is of interest.
    std::function<void(GameObject*)> check;
  };
  // Passes a null object through as null, but the checks dereference the result, so they are for
  // rows whose Probe gets built.
  auto probe = [](GameObject* go) { return go ? go->GetComponent<Probe>() : nullptr; };
  // The numbers sit just past a limit: 1e39 fits a double but not a float, 32 is one above the
  // highest layer, and -2147483649 is one below the lowest int. A list or vector with one bad
  // element is dropped whole, so steps [1, 1e10] ends up empty and not as [1]. In the last row the
  // child's own name is the damaged field, so the warning names its parent "A" and the child
  // becomes "GameObject".
  const Case cases[] = {
      {R"({"name": 3})", R"(field "name")", "wrong type: 3",
       [](GameObject* go) { EXPECT_EQ(go->name, "GameObject"); }},
      {R"({"name": "A", "template": 7})", R"(object "A", field "template")", "wrong type: 7", nullptr},
      {R"({"name": "A", "tag": 5})", R"(object "A", field "tag")", "wrong type",
       [](GameObject* go) { EXPECT_EQ(go->tag, "Untagged"); }},
      {R"({"name": "A", "layer": 1e10})", R"(object "A", field "layer")", "number out of range",
       [](GameObject* go) { EXPECT_EQ(go->Layer(), 0); }},
      {R"({"name": "A", "layer": 32})", R"(object "A", field "layer")", "number out of range", nullptr},
      {R"({"name": "A", "position": [1e39, 0, 0]})", R"(object "A", field "position")", "number out of range",
       [](GameObject* go) { EXPECT_EQ(go->transform()->LocalPosition(), Vector3(0, 0, 0)); }},
      {R"({"name": "A", "position": ["1", 0, 0]})", R"(object "A", field "position")", "wrong type", nullptr},
      {R"({"name": "A", "scale": [1, 1e300]})", R"(object "A", field "scale")", "number out of range",
       [](GameObject* go) { EXPECT_EQ(go->transform()->LocalScale(), Vector3(1, 1, 1)); }},
      {R"({"name": "A", "rotation": [1e39]})", R"(object "A", field "rotation")", "number out of range",
       nullptr},
      {R"({"name": "A", "active": "yes"})", R"(object "A", field "active")", "wrong type",
       [](GameObject* go) { EXPECT_TRUE(go->ActiveSelf()); }},
      {R"({"name": "A", "components": {"type": "Probe"}})", R"(object "A", field "components")", "wrong type",
       nullptr},
      {R"({"name": "A", "children": 3})", R"(object "A", field "children")", "wrong type", nullptr},
      {R"({"name": "A", "components": [{"type": 5}]})", R"(object "A")", "a component needs a \"type\"",
       nullptr},
      {R"({"name": "A", "components": [{"type": "Probe", "count": 1e10}]})", R"(object "A", field "count")",
       "number out of range: 10000000000", [&](GameObject* go) { EXPECT_EQ(probe(go)->count, 0); }},
      {R"({"name": "A", "components": [{"type": "Probe", "count": -2147483649}]})",
       R"(object "A", field "count")", "number out of range", nullptr},
      {R"({"name": "A", "components": [{"type": "Probe", "count": 2.5}]})", R"(object "A", field "count")",
       "not a whole number", nullptr},
      {R"({"name": "A", "components": [{"type": "Probe", "count": "3"}]})", R"(object "A", field "count")",
       "wrong type: \"3\"", [&](GameObject* go) { EXPECT_EQ(probe(go)->count, 0); }},
      {R"({"name": "A", "components": [{"type": "Probe", "mood": 7}]})", R"(object "A", field "mood")",
       "number out of range", [&](GameObject* go) { EXPECT_EQ(probe(go)->mood, Mood::Calm); }},
      {R"({"name": "A", "components": [{"type": "Probe", "mood": -1}]})", R"(object "A", field "mood")",
       "number out of range", nullptr},
      {R"({"name": "A", "components": [{"type": "Probe", "tint": [1e39, 0, 0]}]})",
       R"(object "A", field "tint")", "number out of range",
       [&](GameObject* go) { EXPECT_EQ(probe(go)->tint.r, 0.0f); }},
      {R"({"name": "A", "components": [{"type": "Probe", "details": {"speed": 1e39}}]})",
       R"(object "A", field "speed")", "number out of range",
       [&](GameObject* go) { EXPECT_EQ(probe(go)->details.speed, 1.0f); }},
      {R"({"name": "A", "components": [{"type": "Probe", "details": {"steps": [1, 1e10]}}]})",
       R"(object "A", field "steps")", "number out of range",
       [&](GameObject* go) { EXPECT_TRUE(probe(go)->details.steps.empty()); }},
      {R"({"name": "A", "components": [{"type": "Probe", "points": ["A", 4]}]})",
       R"(object "A", field "points")", "wrong type",
       [&](GameObject* go) { EXPECT_TRUE(probe(go)->points.empty()); }},
      {R"({"name": "A", "components": [{"type": "Probe", "text": 12}]})", R"(object "A", field "text")",
       "wrong type", nullptr},
      {R"({"name": "A", "components": [{"type": "Probe", "enabled": "no"}]})",
       R"(object "A", field "enabled")", "wrong type",
       [&](GameObject* go) { EXPECT_TRUE(probe(go)->Enabled()); }},
      {R"({"name": "A", "children": [{"name": 1.5}]})", R"(object "A", field "name")", "wrong type: 1.5",
       [](GameObject* go) { EXPECT_NE(go->transform()->Find("GameObject"), nullptr); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    std::string file = "case" + std::to_string(n++) + ".json";
    std::string path = Write(file, std::string(R"({"objects": [)") + c.object + "]}");
    LogCapture log;
    ASSERT_TRUE(tw.world.LoadScene(path));
    auto w = log.Warnings();
    // The message allows for an empty list, because no warning at all is also a way to fail here.
    ASSERT_EQ(w.size(), 1u) << (w.empty() ? "" : w[0] + " / " + w.back());
    // A reverse search limited to position 0 finds the path only at the very start, so this checks
    // that the warning begins with the file.
    EXPECT_EQ(w[0].rfind(path, 0), 0u) << w[0];
    EXPECT_NE(w[0].find(c.where), std::string::npos) << w[0];
    EXPECT_NE(w[0].find(c.problem), std::string::npos) << w[0];
    ASSERT_EQ(tw.world.Roots().size(), 1u);
    if (c.check) c.check(tw.world.Roots()[0]);
    // Empties the world, so the next row again finds exactly one root.
    tw.world.DestroyAllObjects();
  }
}

// A template that cannot be used gives its reason first and then a second warning that it could
// not be loaded; one with only bad fields gives a warning for each field. The scene object is
// there in both cases.
TEST_F(SceneLoaderTest, DamagedTemplatesWarnAndTheSceneStillLoads) {
  struct Case {
    const char* templateText;
    std::vector<std::string> warnings;  // in order
  };
  // 1e999 is too large even for a double, so parsing fails and the whole file is lost. 1e30 parses
  // and is only too large for the int count, so the rest of the template is used.
  const Case cases[] = {
      {R"({"name": 3, "components": [{"type": "Probe", "count": 1e999}]})",
       {"not valid JSON", "could not be loaded"}},
      {R"({"name": 3, "components": [{"type": "Probe", "count": 1e30}]})",
       {R"(field "name": wrong type)", R"(field "count": number out of range)"}},
      {R"({"objects": [{"name": "A"}, {"name": "B"}]})", {"exactly one root object", "could not be loaded"}},
      {R"([1])", {"a template is one JSON object", "could not be loaded"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateText);
    SceneLoader::ForgetTemplates();
    std::string tpl = "tpl" + std::to_string(n) + ".json";
    Write(tpl, c.templateText);
    std::string scene = Write("scene" + std::to_string(n++) + ".json",
                              R"({"objects": [{"name": "Bunny", "template": ")" + tpl + R"("}]})");
    LogCapture log;
    ASSERT_TRUE(tw.world.LoadScene(scene));
    auto w = log.Warnings();
    ASSERT_EQ(w.size(), c.warnings.size()) << (w.empty() ? "" : w[0]);
    // Compared position by position, so the order of the warnings counts too.
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NE(w[i].find(c.warnings[i]), std::string::npos) << w[i];
    EXPECT_NE(tw.world.Find("Bunny"), nullptr);
    tw.world.DestroyAllObjects();
  }
}

// Unlike a bad field, a scene file that cannot be parsed or found makes LoadScene return false.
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

// A template is used in two ways: named by a scene object that overrides parts of it, and
// instantiated from code under a parent.
TEST_F(SceneLoaderTest, TemplatesInstantiateWithRelativeReferencesAndSceneOverrides) {
  const std::string tpl = "friend";  // a resource path, found with its ".json"
  Write("friend.json", R"({"name": "Friend", "components": [{"type": "Probe", "count": 1, "target": "Eyes"}],
    "children": [{"name": "Eyes", "position": [0, 1, 0]}]})");
  // The scene gives its own position and a Probe with only count set. That Probe is laid over the
  // template's: count becomes 5, target still comes from the template, and no second Probe is
  // added.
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
  // "Eyes" is no root object of the scene; the path is looked up from the object the template was
  // built into.
  EXPECT_EQ(p->target.Get(), bunny->transform()->Find("Eyes")->gameObject());
  EXPECT_EQ(bunny->GetComponents<Probe>().size(), 1u);

  GameObject* copy = tw.world.Instantiate(tpl, tw.world.Find("Root")->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->Parent(), tw.world.Find("Root")->transform());
  // Each instance must refer to its own child, so the copy's target is the copy's Eyes and not
  // those of Bunny.
  EXPECT_EQ(copy->GetComponent<Probe>()->target.Get(), copy->transform()->Find("Eyes")->gameObject());
  EXPECT_TRUE(copy->GetComponent<Probe>()->createdWithTarget);
}

// Loop has a child made from Loop again, which would never end if followed. The outer object is
// still returned, and the repeat is reported once.
TEST_F(SceneLoaderTest, TemplateThatHoldsItselfIsBuiltOnceAndReported) {
  std::string tpl = "loop.json";
  Write("loop.json", R"({"name": "Loop", "children": [{"name": "Again", "template": ")" + tpl + R"("}]})");
  LogCapture log;
  GameObject* go = tw.world.Instantiate(tpl);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(log.Count("holds itself"), 1u);
}

// A template is a path inside the assets: one that names a file elsewhere is refused unread, from a
// scene named on the command line and from code alike, while the scene file itself may lie anywhere.
TEST_F(SceneLoaderTest, TemplatesOutsideTheAssetsAreRefusedWithOneWarning) {
  // Lies beside the asset folder, so the absolute path and the two with "../" lead to a file that
  // really exists. Their refusal then comes from the path and not from a missing file.
  const std::filesystem::path outside = dir.parent_path() / ("vel-outside-" + std::to_string(::getpid()));
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "evil.json")
      << R"({"name": "Evil", "components": [{"type": "Probe", "count": 9}]})";
  const std::string elsewhere = (outside / "evil.json").string();
  for (const std::string& tpl :
       {elsewhere, std::string("../") + outside.filename().string() + "/evil.json",
        std::string("sub/../../") + outside.filename().string() + "/evil.json", std::string("./evil.json"),
        std::string("C:\\evil.json"), std::string("/etc/passwd")}) {
    SCOPED_TRACE(tpl);
    SceneLoader::ForgetTemplates();
    // Dumped through the JSON library, because the backslash in one of the names has to be
    // escaped. The extra pair of braces makes "objects" an array holding one object.
    nlohmann::json scene = {{"objects", {{{"name", "Bunny"}, {"template", tpl}}}}};
    std::string path = Write("outside.json", scene.dump());
    LogCapture log;
    ASSERT_TRUE(tw.world.LoadScene(path));
    auto w = log.Warnings();
    // The first warning gives the reason and is checked below; of the second only the presence is
    // checked.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NE(w[0].find("a template is named by its path inside the assets; not read"), std::string::npos)
        << w[0];
    EXPECT_EQ(w[0].find("root:"), std::string::npos) << w[0];  // nothing of /etc/passwd is quoted
    GameObject* bunny = tw.world.Find("Bunny");
    ASSERT_NE(bunny, nullptr);
    // A Probe could only have come from the file outside, so its absence shows that nothing of
    // that file was used.
    EXPECT_EQ(bunny->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(tw.world.Instantiate(tpl), nullptr);
    tw.world.DestroyAllObjects();
  }
  // TearDown removes only the asset folder, so this one is removed here.
  std::filesystem::remove_all(outside);
}

// The assets do not follow symbolic links (a link could lead anywhere on the disk); the warning says
// that is why the file is not read, not that it is missing.
TEST_F(SceneLoaderTest, ASymbolicLinkInTheAssetsIsRefusedAsALink) {
  Write("real.json", R"({"name": "Real", "components": [{"type": "Probe", "count": 3}]})");
  // The link points at a good template in the same folder, so being a link is the only thing that
  // can get it refused.
  std::filesystem::create_symlink(dir / "real.json", dir / "link.json");
  LogCapture log;
  EXPECT_EQ(tw.world.Instantiate("link.json"), nullptr);
  auto w = log.Warnings();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NE(w[0].find("link.json: file is a symbolic link"), std::string::npos) << w[0];
  EXPECT_EQ(w[0].find("not found"), std::string::npos) << w[0];
  ASSERT_NE(tw.world.Instantiate("real.json"), nullptr);  // the file it points at is read by its own name
}

// ReloadScene only asks for the reload: until the frame ends the old objects stay valid, so code
// running in that frame can go on using them.
TEST_F(SceneLoaderTest, ReloadReplacesTheSceneAtTheEndOfTheFrame) {
  std::string path = Write("r.json", R"({"objects": [{"name": "A"}]})");
  ASSERT_TRUE(tw.world.LoadScene(path));
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> first(tw.world.Find("A"));
  GameObject* kept = tw.world.CreateObject("Kept");
  tw.world.DontDestroyOnLoad(kept);
  tw.world.ReloadScene();
  EXPECT_TRUE(first);
  tw.Frames(1);
  EXPECT_FALSE(first);
  EXPECT_NE(tw.world.Find("A"), nullptr);
  // The same address as before: the object was carried over, not built anew.
  EXPECT_EQ(tw.world.Find("Kept"), kept);
}

}  // namespace
}  // namespace vel
