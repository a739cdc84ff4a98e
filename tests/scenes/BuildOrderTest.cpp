/*
 * Follows the build file from its JSON to running scenes. Each test writes its own assets, or
 * opens the project's real ones, and lets the library hand its scene list to the runtime, which
 * then loads by index. The checks cover layer names, component creation, and what stays in place
 * when the build file or a scene is faulty. InstallScenes comes before a load by index, since it
 * is what gives the runtime its scenes.
 */
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "scenes/AssetsFixture.h"
#include "scenes/TestComponents.h"

namespace {

class BuildOrder_ : public AssetsFixture {};

// Index 0 is "Startup" and index 1 is "levels/One", the order of the "scenes" list. A scene name
// may hold a slash and then maps to a file in a subdirectory.
TEST_F(BuildOrder_, LoadingByIndexBuildsThatSceneAndRunsItsLifecycle) {
  Write("scenes/build.json", R"({"scenes": ["Startup", "levels/One"], "layers": {"Default": 0, "Walls": 8}})");
  Write("scenes/Startup.json", R"({"objects": [{"name": "Boot", "components": [{"type": "Counter"}]}]})");
  Write("scenes/levels/One.json", R"({"objects": [{"name": "Wall", "layer": "Walls", "components": [{"type": "Counter", "_count": 1}]},
                                                  {"name": "Floor", "layer": 3}]})");
  library.InstallScenes();
  EXPECT_EQ(runtime.SceneCount(), 2);
  EXPECT_EQ(library.Build().layers.at("Walls"), 8);

  // The count is static and outlives a test, so it starts from zero here. Boot brings it to 1 and
  // Wall to 2; Floor has no Counter.
  Counter::Created = 0;
  runtime.LoadSceneNow(0);
  EXPECT_NE(Root("Boot"), nullptr);
  EXPECT_EQ(Counter::Created, 1);

  runtime.LoadScene(1);
  runtime.Frame(0.02f);  // the load happens at the end of this frame
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  EXPECT_EQ(Root("Boot"), nullptr);
  ASSERT_NE(Root("Wall"), nullptr);
  // Wall gets 8 through the layer name in the build file, while Floor gives the number 3 itself,
  // which no name in the build file carries.
  EXPECT_EQ(Root("Wall")->Layer(), 8);
  EXPECT_EQ(Root("Floor")->Layer(), 3);
  EXPECT_EQ(Root("Wall")->SceneIndex(), 1);
  EXPECT_EQ(Counter::Created, 2);
  EXPECT_TRUE(Get<Counter>("Wall")->IsCreated());
}

TEST_F(BuildOrder_, AFaultyBuildFileIsReported) {
  Write("scenes/build.json", R"({"scenes": ["A", 2]})");
  try {
    library.InstallScenes();
    FAIL() << "no error";
  } catch (const DataError& e) {
    // 1:18 is line and column: the stray 2 is the eighteenth character of the file's only line.
    EXPECT_NE(std::string(e.what()).find("scenes/build.json:1:18: \"scenes\": expected a scene name, got 2"), std::string::npos)
        << e.what();
  }
}

TEST_F(BuildOrder_, TwoLayersWithOneNumberAreRefused) {
  // Their objects would be one layer: a mask meant for walls would take the shell too.
  Write("scenes/build.json", R"({"scenes": ["s"], "layers": {"Walls": 8, "Enemies": 9, "Shell": 8}})");
  try {
    library.Build();
    FAIL() << "two layers on number 8 were taken";
  } catch (const DataError& e) {
    // The error names the later entry, Shell, as the faulty one and Walls as the owner of the
    // number.
    const std::string message = e.what();
    EXPECT_NE(message.find("scenes/build.json:1:"), std::string::npos) << message;
    EXPECT_NE(message.find(": layer \"Shell\": the number 8 is layer \"Walls\"'s already; every layer needs a number of "
                           "its own"),
              std::string::npos)
        << message;
  }
}

TEST_F(BuildOrder_, TheExampleSceneOfTheGuideLoads) {
  // The guide's example lives in the real assets directory (with the test components): it must
  // stay loadable, and do what the guide says.
  AssetLibrary real(runtime, CAROM_SOURCE_DIR "/assets");
  // This second library shares the fixture's runtime, so Find and Get see the objects it builds.
  real.BuildScene("examples/Example");
  SceneObject* launcher = Find("Level/Launcher");
  ASSERT_NE(launcher, nullptr);
  auto* l = launcher->GetComponent<Launcher>();
  EXPECT_EQ(l->Muzzle(), launcher->Find("Muzzle"));
  // The reference points at the template's own Dart, the object Template returns, and not at a
  // copy in the scene.
  EXPECT_EQ(l->ShellRef(), real.Template("examples/Shell").GetComponent<Dart>());
  EXPECT_EQ(l->Table()->Rewards.size(), 3u);
  EXPECT_FLOAT_EQ(Get<Dart>("Level/ShellOnShow")->Speed(), 3);
  // The scene file binds this signal to the counter on Hud/Score, so raising it once must bring
  // the count to 1.
  l->OnShellReturn.Raise();
  EXPECT_EQ(Get<Counter>("Hud/Score")->Count(), 1);
}

}  // namespace

// The two ways of loading report a fault differently: the load requested by LoadScene fails inside
// Frame without an exception reaching the caller, while LoadSceneNow throws DataError. After both,
// Boot must still be there, so the new scene has to be built before the old one is torn down.
TEST_F(BuildOrder_, AFaultySceneFileAbandonsTheLoadAndTheCurrentSceneStays) {
  Write("scenes/build.json", R"({"scenes": ["Startup", "Broken"]})");
  Write("scenes/Startup.json", R"({"objects": [{"name": "Boot", "components": [{"type": "Counter"}]}]})");
  Write("scenes/Broken.json", R"({"objects": [{"name": "Wall", "components": [{"type": "Counter", "_count": "many"}]}]})");
  library.InstallScenes();
  runtime.LoadSceneNow(0);
  runtime.LoadScene(1);
  runtime.Frame(0.02f);
  EXPECT_EQ(runtime.ActiveSceneIndex(), 0);
  ASSERT_NE(Root("Boot"), nullptr);
  EXPECT_TRUE(Get<Counter>("Boot")->IsActiveAndEnabled());
  EXPECT_EQ(Root("Wall"), nullptr);
  EXPECT_THROW(runtime.LoadSceneNow(1), DataError);
  EXPECT_NE(Root("Boot"), nullptr);
}
