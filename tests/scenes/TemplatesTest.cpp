#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "scenes/AssetsFixture.h"
#include "scenes/TestComponents.h"

namespace {

class Templates : public AssetsFixture {
 protected:
  void SetUp() override {
    // A shell whose fields point inside itself: its trail child, its own hit counter, and a
    // listener on its private signal.
    Write("templates/fx/Shell.json", R"({"name": "Shell", "components": [
        {"type": "Dart", "_speed": 9, "_trail": "Shell/Trail", "_hits": "Shell",
         "_actions": [{"target": "Shell", "component": "Counter", "operation": "Increment"}]},
        {"type": "Counter"}],
      "children": [{"name": "Trail", "position": [0, 0, -1]}]})");
  }
};

TEST_F(Templates, CopiesAreIndependentAndPointAtTheirOwnObjects) {
  SceneObject* a = library.Instantiate("fx/Shell");
  SceneObject* b = library.Instantiate("fx/Shell", a);
  Dart* sa = a->GetComponent<Dart>();
  Dart* sb = b->GetComponent<Dart>();
  EXPECT_TRUE(a->IsBorn());
  EXPECT_FALSE(library.Template("fx/Shell").IsBorn());
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(sa->Trail(), a->Find("Trail"));
  EXPECT_EQ(sb->Trail(), b->Find("Trail"));
  EXPECT_EQ(sa->Hits(), a->GetComponent<Counter>());
  EXPECT_EQ(sb->Hits(), b->GetComponent<Counter>());

  sa->Actions().Raise();
  sa->Actions().Raise();
  sb->Actions().Raise();
  EXPECT_EQ(a->GetComponent<Counter>()->Count(), 2);
  EXPECT_EQ(b->GetComponent<Counter>()->Count(), 1);
  EXPECT_EQ(library.Template("fx/Shell").GetComponent<Counter>()->Count(), 0);
}

TEST_F(Templates, NestedTemplatesAndPlacementsWithOverrides) {
  // A launcher template holding a shell template, overriding the shell's speed.
  Write("templates/Launcher.json", R"({"name": "Launcher", "components": [{"type": "Launcher", "_shell": "Launcher/Ammo"}],
    "children": [{"template": "fx/Shell", "name": "Ammo", "components": [{"type": "Dart", "_speed": 11}]}]})");
  Write("scenes/s.json", R"({"objects": [
    {"name": "Level", "children": [
      {"template": "Launcher", "name": "Left", "position": [-3, 0, 0],
       "components": [{"type": "Launcher", "_muzzle": "Level/Target", "_label": "left"}],
       "overrides": {"Ammo/Trail": [{"type": "Counter", "_count": 5}]}},
      {"template": "Launcher", "name": "Right"},
      {"name": "Target"}]}
  ]})");
  library.BuildScene("s");

  auto* left = Get<Launcher>("Level/Left");
  auto* right = Get<Launcher>("Level/Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(Find("Level/Left")->LocalPosition(), Vec3(-3, 0, 0));
  EXPECT_EQ(left->Label(), "left");
  EXPECT_EQ(right->Label(), "gun");
  EXPECT_EQ(left->Muzzle(), Find("Level/Target"));
  EXPECT_EQ(right->Muzzle(), nullptr);
  // Each copy's reference into its nested shell reaches its own shell, with the override.
  EXPECT_EQ(left->ShellRef(), Get<Dart>("Level/Left/Ammo"));
  EXPECT_EQ(right->ShellRef(), Get<Dart>("Level/Right/Ammo"));
  EXPECT_FLOAT_EQ(right->ShellRef()->Speed(), 11);
  EXPECT_EQ(right->ShellRef()->Trail(), Find("Level/Right/Ammo/Trail"));
  // An override of a component the template lacks adds it.
  ASSERT_NE(Get<Counter>("Level/Left/Ammo/Trail"), nullptr);
  EXPECT_EQ(Get<Counter>("Level/Left/Ammo/Trail")->Count(), 5);
  EXPECT_EQ(Get<Counter>("Level/Right/Ammo/Trail"), nullptr);

  // The nested shell's own listener calls its own counter.
  right->ShellRef()->Actions().Raise();
  EXPECT_EQ(Get<Counter>("Level/Right/Ammo")->Count(), 1);
  EXPECT_EQ(Get<Counter>("Level/Left/Ammo")->Count(), 0);
}

TEST_F(Templates, FieldsReferringToTemplatesReachTheDormantRootAndCopyFromIt) {
  Write("tables/Enemies.json", R"({"type": "EnemyTable", "Prefab": {"template": "fx/Shell", "path": "Trail"}})");
  Write("scenes/s.json", R"({"objects": [{"name": "Gun", "components": [{"type": "Launcher",
      "_shell": {"template": "fx/Shell"}, "_table": "Enemies",
      "_spares": [{"template": "fx/Shell", "component": "Dart"}]}]}]})");
  library.BuildScene("s");
  auto* gun = Get<Launcher>("Gun");
  SceneObject& shellTemplate = library.Template("fx/Shell");
  EXPECT_EQ(gun->ShellRef(), shellTemplate.GetComponent<Dart>());
  EXPECT_EQ(gun->Table()->Prefab.Get(), shellTemplate.Find("Trail"));
  ASSERT_EQ(gun->Spares().size(), 1u);

  // Copying the gun keeps the template reference as it is (the template is outside the copy).
  SceneObject* copy = runtime.Instantiate(*Root("Gun"));
  EXPECT_EQ(copy->GetComponent<Launcher>()->ShellRef(), shellTemplate.GetComponent<Dart>());
  Dart* spawned = runtime.Instantiate(*gun->ShellRef());
  EXPECT_NE(spawned, gun->ShellRef());
  EXPECT_EQ(spawned->Trail(), spawned->Object()->Find("Trail"));
}

// A group template holds the objects every level shares; placed among a scene's roots, each of
// its objects becomes a root of that scene, its own references kept, and the scene can point at
// them and set their fields to its own objects.
TEST_F(Templates, AGroupTemplatesObjectsBecomeRootsOfTheScene) {
  Write("templates/Common.json", R"({"objects": [
    {"name": "Gun", "components": [{"type": "Launcher", "_shell": "Ammo", "_label": "shared"}]},
    {"template": "fx/Shell", "name": "Ammo"}]})");
  Write("scenes/s.json", R"({"objects": [
    {"template": "Common", "overrides": {"Gun": [{"type": "Launcher", "_muzzle": "Field/Muzzle"}]}},
    {"name": "Field", "children": [{"name": "Muzzle"}]},
    {"name": "Counter", "components": [{"type": "Launcher", "_shell": "Ammo"}]}]})");
  library.BuildScene("s");
  auto* gun = Get<Launcher>("Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(Find("Gun")->Parent(), nullptr);
  EXPECT_EQ(gun->Label(), "shared");
  EXPECT_EQ(gun->ShellRef(), Get<Dart>("Ammo"));
  EXPECT_EQ(gun->Muzzle(), Find("Field/Muzzle"));
  EXPECT_EQ(Get<Launcher>("Counter")->ShellRef(), Get<Dart>("Ammo"));
  EXPECT_EQ(Get<Dart>("Ammo")->Trail(), Find("Ammo/Trail"));
}

TEST_F(Templates, AGroupTemplatePlacedWrongIsRefused) {
  Write("templates/Common.json", R"({"objects": [{"name": "Gun", "components": [{"type": "Launcher"}]}]})");
  struct Case {
    const char* scene;
    const char* message;
  };
  for (const Case& c : {
           Case{R"({"objects": [{"name": "Level", "children": [{"template": "Common"}]}]})", "only be placed among"},
           Case{R"({"objects": [{"template": "Common", "name": "Shared"}]})", "unknown key \"name\""},
           Case{R"({"objects": [{"template": "Common", "overrides": {"Gnu": []}}]})", "no object \"Gnu\""},
           Case{R"({"objects": [{"name": "Gun"}, {"template": "Common"}]})", "already has a root object \"Gun\""},
           Case{R"({"objects": [{"template": "Common"}, {"name": "Gun"}]})", "already has a root object \"Gun\""}}) {
    Write("scenes/bad.json", c.scene);
    try {
      library.BuildScene("bad");
      ADD_FAILURE() << c.scene << " loaded";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(runtime.Roots().empty()) << c.scene;
  }
}

}  // namespace
