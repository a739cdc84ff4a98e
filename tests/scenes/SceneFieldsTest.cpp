/*
 * Checks how the JSON of a scene becomes component state: plain values, references to objects,
 * components, templates and tables, nested records, and listeners bound to signals. Each test
 * writes its files, builds the scene by name and reads the fields back through the component's
 * accessors. Table assets are shared between builds, and new kinds of value can be added by
 * registering a reader for their type. Fields that the JSON leaves out keep the defaults of the
 * component or record.
 */
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "core/data/DataValue.h"
#include "core/registry/FieldError.h"
#include "core/registry/TypeRegistry.h"
#include "scenes/AssetsFixture.h"
#include "scenes/TestComponents.h"

namespace {

class SceneFields : public AssetsFixture {};

TEST_F(SceneFields, SetsEveryKindOfFieldAndKeepsDefaultsOfTheRest) {
  // The subfolder is part of the asset's name, so the scene asks for `enemies/Small`.
  Write("tables/enemies/Small.json", R"({"type": "EnemyTable", "Hp": 4, "Rewards": [1, 2, 3]})");
  // References are paths from a root. `_shell` names a root that comes later in the text and
  // `_catchers` includes the object's own ancestor, so resolving them must not depend on the order
  // of objects in the file.
  Write("scenes/s.json", R"({"objects": [
    {"name": "Level", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "tag": "Keep", "layer": 5,
     "children": [
      {"name": "Launcher", "components": [{"type": "Launcher", "_speed": 12.5, "_bounces": 4, "_armed": true,
        "_label": "ballista", "_offset": {"x": 0, "y": 5, "z": -1}, "_aim": [0, 45, 0], "_tint": "#ff000080",
        "_size": "Big", "_muzzle": "Level/Launcher/Muzzle", "_shell": "Shell", "_catchers": ["Level", "Shell"],
        "_table": "enemies/Small"}],
       "children": [{"name": "Muzzle", "active": false}]},
      {"name": "Plain", "components": [{"type": "Launcher"}]}]},
    {"name": "Shell", "components": [{"type": "Dart", "_speed": 7}]}
  ]})");
  // Builds by name, so no build file is needed.
  library.BuildScene("s");

  SceneObject* level = Root("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->LocalPosition(), Vec3(1, 2, 3));
  // Three numbers are taken as Euler angles in degrees and stored as a quaternion.
  EXPECT_EQ(level->LocalRotation(), Quat::Euler(0, 90, 0));
  EXPECT_EQ(level->LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(level->Tag(), "Keep");
  EXPECT_EQ(level->Layer(), 5);

  auto* l = Get<Launcher>("Level/Launcher");
  ASSERT_NE(l, nullptr);
  EXPECT_FLOAT_EQ(l->Speed(), 12.5f);
  EXPECT_EQ(l->Bounces(), 4);
  EXPECT_TRUE(l->Armed());
  EXPECT_EQ(l->Label(), "ballista");
  EXPECT_EQ(l->Offset(), Vec3(0, 5, -1));
  EXPECT_EQ(l->Aim(), Quat::Euler(0, 45, 0));
  EXPECT_FLOAT_EQ(l->Tint().r, 1.0f);
  EXPECT_FLOAT_EQ(l->Tint().g, 0.0f);
  // The last two hex digits of `#ff000080` are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(l->Tint().a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(l->Size(), UnitSize::Big);
  EXPECT_EQ(l->Muzzle(), Find("Level/Launcher/Muzzle"));
  EXPECT_FALSE(l->Muzzle()->ActiveSelf());
  // The scene names only the object; the type of the field decides that its `Dart` component is
  // stored.
  EXPECT_EQ(l->ShellRef(), Get<Dart>("Shell"));
  ASSERT_EQ(l->Catchers().size(), 2u);
  // The same kind of path gives the object itself here, and the list keeps the order of the file.
  EXPECT_EQ(l->Catchers()[0].Get(), level);
  EXPECT_EQ(l->Catchers()[1].Get(), Root("Shell"));
  ASSERT_TRUE(l->Table());
  EXPECT_EQ(l->Table()->Hp, 4);
  EXPECT_EQ(l->Table()->Rewards, (std::vector<int>{1, 2, 3}));

  // Nothing set: the component's own defaults.
  auto* plain = Get<Launcher>("Level/Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->Speed(), 10);
  EXPECT_EQ(plain->Label(), "gun");
  EXPECT_EQ(plain->Offset(), Vec3(1, 2, 3));
  EXPECT_EQ(plain->Size(), UnitSize::Mid);
  EXPECT_FALSE(plain->Table());
}

TEST_F(SceneFields, ListenersBoundInTheSceneRunTheTargetOperation) {
  // The same operation is listed twice for `OnShellReturn`. Entries are not merged, so one raise
  // must count 2.
  Write("scenes/s.json", R"({"objects": [
    {"name": "Launcher", "components": [{"type": "Launcher",
      "OnShellReturn": [{"target": "Hud/Score", "component": "Counter", "operation": "Increment"},
                        {"target": "Hud/Score", "component": "Counter", "operation": "Increment"}],
      "OnAim": [{"target": "Hud/Score", "component": "Counter", "operation": "Seen"},
                {"target": "Hud/Other", "component": "Counter", "operation": "Increment"}]}]},
    {"name": "Hud", "children": [{"name": "Score", "components": [{"type": "Counter"}]},
                                 {"name": "Other", "components": [{"type": "Counter", "_count": 40}]}]}
  ]})");
  library.BuildScene("s");
  auto* launcher = Get<Launcher>("Launcher");
  auto* score = Get<Counter>("Hud/Score");
  auto* other = Get<Counter>("Hud/Other");
  launcher->OnShellReturn.Raise();
  EXPECT_EQ(score->Count(), 2);
  launcher->OnAim.Raise(Vec3(4, 5, 6));
  // The signal's argument is handed on to an operation that takes one.
  EXPECT_EQ(score->LastSeen, Vec3(4, 5, 6));
  EXPECT_EQ(other->Count(), 41);  // a no-argument operation may listen to a signal with one

  // A listener whose object is gone is skipped.
  runtime.Destroy(Find("Hud/Score"));
  // Lets a frame pass so that the destruction has taken effect before the signal is raised again.
  runtime.Frame(0.02f);
  // Both listeners of this signal pointed at `Score`, so nothing is left to run; the raise must
  // simply return, with `Other` still at 41.
  launcher->OnShellReturn.Raise();
  EXPECT_EQ(other->Count(), 41);
}

TEST_F(SceneFields, RecordsListsBasesAndSettersAreRead) {
  // Written before the scene is built, because the first pool entry refers to this template.
  Write("templates/Small.json", R"({"name": "Small", "components": [{"type": "PoolMarker", "Name": "Small"}]})");
  Write("scenes/s.json", R"({"objects": [
    {"name": "Pools", "components": [{"type": "Pools", "_pools": [
      {"Name": "Small", "StartCount": 3, "PoolObject": {"template": "Small"}},
      {"StartCount": 2}]}]},
    {"name": "Gun", "components": [{"type": "DemoPlatformGun", "_rotateSpeed": 45, "_barrels": 2},
                                   {"type": "SealedBox", "Size": [1, 2, 3], "IsTrigger": true}]}
  ]})");
  library.BuildScene("s");
  auto* pools = Get<Pools>("Pools");
  ASSERT_EQ(pools->All().size(), 2u);
  EXPECT_EQ(pools->All()[0].Name, "Small");
  EXPECT_EQ(pools->All()[0].StartCount, 3);
  // The library returns the same template object for a name each time, so the pointers can be
  // compared.
  EXPECT_EQ(pools->All()[0].PoolObject.Get(), library.Template("Small").GetComponent<PoolMarker>());
  EXPECT_EQ(pools->All()[1].Name, "New Pool");  // record defaults for what the entry leaves out
  EXPECT_EQ(pools->All()[1].PoolObject.Get(), nullptr);

  auto* gun = Get<DemoPlatformGun>("Gun");
  EXPECT_FLOAT_EQ(gun->RotateSpeed(), 45);
  EXPECT_EQ(gun->Barrels(), 2);
  // Found on the same object as the gun: two components listed together each receive their own
  // fields.
  auto* box = Get<SealedBox>("Gun");
  EXPECT_EQ(box->GetSize(), Vec3(1, 2, 3));
  EXPECT_TRUE(box->IsTrigger());
}

TEST_F(SceneFields, TableAssetsAreOneSharedInstanceAcrossScenes) {
  Write("tables/Skins.json", R"({"type": "EnemyTable", "Hp": 2})");
  Write("scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Launcher", "_table": "Skins"}]}]})");
  library.BuildScene("a");
  TableRef<EnemyTable> first = Get<Launcher>("A")->Table();
  // Changed in memory only. Seeing 3 again after the next build shows that the table was not read
  // anew from its file.
  first->CurrentSkinNumber = 3;
  // Building adds to what is already there, so two roots named `A` now exist.
  library.BuildScene("a");
  std::vector<Launcher*> all;
  // Each call appends to `all`, which gathers the launchers of both builds.
  for (SceneObject* r : runtime.Roots()) r->GetComponents(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->Table().get(), first.get());
  EXPECT_EQ(all[1]->Table()->CurrentSkinNumber, 3);
  // A lookup by name from code shares the instance too, not just the scene fields.
  EXPECT_EQ(library.Table<EnemyTable>("Skins").get(), first.get());
  EXPECT_EQ(first->AssetName(), "Skins");
}

TEST_F(SceneFields, AssetKindsPlugInThroughARegisteredReader) {
  // Static, so the reader can return its address without a capture and the address outlives this
  // test, as the registration may.
  static const NamedPicture kStar{"star"};
  // Has to be registered before a scene with such a field is built. The reader is chosen by the
  // exact C++ type of the field, here a pointer to const.
  TypeRegistry::AddValueReader<const NamedPicture*>([](const DataValue& v, ReadContext&) -> const NamedPicture* {
    if (v.IsString() && v.AsString() == "star") return &kStar;
    // The reader knows only the value and its line; object, component and field are added on the
    // way out, and the caller gets a `DataError`.
    throw FieldError("no picture named " + v.Describe(), "", v.Line());
  });
  Write("scenes/ok.json", R"({"objects": [{"name": "B", "components": [{"type": "Badge", "_icon": "star"}]}]})");
  Write("scenes/bad.json", R"({"objects": [{"name": "B", "components": [{"type": "Badge", "_icon": "moon"}]}]})");
  library.BuildScene("ok");
  EXPECT_EQ(Get<Badge>("B")->Icon(), &kStar);
  try {
    library.BuildScene("bad");
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("object \"B\", component \"Badge\", field \"_icon\": no picture named \"moon\""),
              std::string::npos) << e.what();
  }
}

}  // namespace
