#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "core/registry/TypeRegistry.h"
#include "core/services/Random.h"
#include "flow/LevelManager.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// A build of `count` scenes made in code: the start-up scene holds the level progression, the
// level scenes one marker object each.
class LevelManagerTest : public RuntimeFixture {
 protected:
  // A loadSpecificLevel of 0 plays by the saved file, a positive one starts at that level, and -1
  // resets the save. The range is the number of opening scenes kept out of the draw for later
  // levels.
  void Build(int count, int loadSpecificLevel = 0, int range = 3) {
    // The numbers are captured by value because the builder is kept and called again for later
    // loads, after Build has returned.
    runtime.SetScenes(count, [this, loadSpecificLevel, range](int index) {
      if (index == 0) {
        auto* levels = runtime.CreateObject("Progression")->AddComponent<LevelManager>();
        DeclaredFields(*levels).Set("_loadSpecificLevel", loadSpecificLevel).Set("_nonRandomizableRange", range);
      } else {
        runtime.CreateObject("Level" + std::to_string(index));
      }
    });
    runtime.LoadSceneNow(0);
    Step();  // its first frame chooses the level; the load happens at the frame's end
  }
  // Writes past the manager, which reads the file again when asked, so a change shows without a
  // reload.
  void StoreLevel(int level) { data.Write("LevelData.json", "{\"LevelNumber\": " + std::to_string(level) + "}"); }
  int LoadAndStep() {
    // Load chooses the scene, but the change itself happens in the frame that follows.
    LevelManager::Instance->Load();
    Step();
    return runtime.ActiveSceneIndex();
  }

  TempDataDir data;
};
}  // namespace

TEST_F(LevelManagerTest, AFreshInstallPlaysLevelOneAWinStoresTheNextAndALossKeepsIt) {
  Build(21);
  ASSERT_NE(LevelManager::Instance, nullptr);
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  EXPECT_FALSE(data.Exists("LevelData.json"));
  EXPECT_TRUE(LevelManager::Instance->Object()->SurvivesLoads());

  LevelManager::Instance->Save();
  EXPECT_NE(data.Read("LevelData.json").find("\"LevelNumber\":2"), std::string::npos) << data.Read("LevelData.json");
  EXPECT_TRUE(LogHas("Saving Data at LevelData.json"));
  EXPECT_EQ(LoadAndStep(), 2);
  EXPECT_EQ(LoadAndStep(), 2);  // a loss: nothing stored, the same level again
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), 2);
}

TEST_F(LevelManagerTest, LevelsWithAScenePlayItAndLaterOnesDrawAFixedSceneOutsideTheFirstRange) {
  Build(21);
  // 21 scenes minus the start-up scene leave 20 levels, each with a scene of the same index.
  for (int level = 1; level <= 20; ++level) {
    StoreLevel(level);
    EXPECT_EQ(LoadAndStep(), level);
  }
  std::set<int> drawn;
  for (int level = 21; level <= 80; ++level) {
    StoreLevel(level);
    // A range of 3 keeps scenes 1 to 3 out of the draw, so the result lies between 4 and 20. The
    // second load has to give the same scene, or a lost level would change on retry.
    const int first = LoadAndStep();
    EXPECT_GE(first, 4) << "level " << level;
    EXPECT_LE(first, 20) << "level " << level;
    EXPECT_EQ(LoadAndStep(), first) << "level " << level;
    drawn.insert(first);
  }
  EXPECT_GT(drawn.size(), 5u);  // the level number, not a constant, decides the scene
}

TEST_F(LevelManagerTest, ADrawnLevelSeedsTheSharedGeneratorWithItsNumberWhateverTheBuildsSize) {
  // Recordings and lab runs of a drawn level stay valid when scenes are added: its wave's draws
  // carry on from a seed of its level number.
  Random::InitState(22);
  const uint32_t expected = Random::NextBits();
  Build(21);
  StoreLevel(22);
  LevelManager::Instance->Load();
  EXPECT_EQ(Random::NextBits(), expected);
  Step();
  EXPECT_GE(runtime.ActiveSceneIndex(), 4);
}

TEST_F(LevelManagerTest, ATestLaunchStartsAtItsLevelAndNeverTouchesTheFile) {
  // Stored before Build, since the first frame already makes the choice. The 9 must be neither
  // played nor overwritten.
  StoreLevel(9);
  Build(21, 5);
  EXPECT_EQ(runtime.ActiveSceneIndex(), 5);
  LevelManager::Instance->Save();
  // The win advances a level held in memory, 5 to 6, while the file keeps its 9.
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), 6);
  EXPECT_EQ(data.Read("LevelData.json"), "{\"LevelNumber\": 9}");
  EXPECT_EQ(LoadAndStep(), 6);
  EXPECT_FALSE(LogHas("Load Data at"));
}

TEST_F(LevelManagerTest, ResetModeWritesLevelOneBeforeEveryChoiceButAWinStillStoresTheNext) {
  StoreLevel(9);
  Build(21, -1);
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  LevelManager::Instance->Save();
  // The win is stored as usual, but the next Load writes level one again before choosing, so level
  // 2 is never played in this mode.
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), 2);
  EXPECT_EQ(LoadAndStep(), 1);
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), 1);
}

TEST_F(LevelManagerTest, TheRangeIsClampedToTheBuildAndAnUneditedDefaultStaysInside) {
  struct Case {
    int scenes, range, clamped;
  };
  // The upper limit is the scene count minus 2, which leaves one level scene to draw: 21 scenes
  // give 19, and 2 scenes give 0. Negative values become 0.
  for (Case c : {Case{21, 50, 19}, Case{21, -4, 0}, Case{21, 7, 7}, Case{2, 3, 0}}) {
    // The runtime lasts for one iteration, so its manager is gone before the next one registers.
    Runtime local;
    local.SetScenes(c.scenes, [&local, c](int index) {
      if (index == 0) DeclaredFields(*local.CreateObject("P")->AddComponent<LevelManager>()).Set("_nonRandomizableRange", c.range);
    });
    // No frame is run: the range must already be clamped when the load returns.
    local.LoadSceneNow(0);
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_EQ(LevelManager::Instance->NonRandomizableRange(), c.clamped) << c.scenes << " scenes, " << c.range;
  }
  // The default (3) was never edited in a build of two scenes: level 5 still gets the one level scene.
  {
    Runtime local;
    local.SetScenes(2, [&local](int index) {
      if (index == 0) local.CreateObject("P")->AddComponent<LevelManager>();
    });
    // Level 5 has no scene in this build, so it goes to the draw, where an unclamped range of 3
    // would leave nothing to pick.
    StoreLevel(5);
    local.LoadSceneNow(0);
    local.RunFrames(1, kDelta);
    EXPECT_EQ(local.ActiveSceneIndex(), 1);
  }
  // A build without any level scene has nothing to choose: the start-up scene stays, the failure is named.
  Runtime alone;
  alone.SetScenes(1, [&alone](int) { alone.CreateObject("P")->AddComponent<LevelManager>(); });
  alone.LoadSceneNow(0);
  // The second frame shows that the failed choice does not lead to a load later on.
  alone.RunFrames(2, kDelta);
  EXPECT_EQ(alone.ActiveSceneIndex(), 0);
  EXPECT_TRUE(LogHas("the build has no level scene"));
}

TEST_F(LevelManagerTest, AStoredLevelBelowOneOrADamagedFilePlaysLevelOneAndIsNamed) {
  Build(21);
  StoreLevel(0);  // what a damaged file reads as once it is set aside
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), 1);
  EXPECT_TRUE(LogHas("LevelData.json: LevelNumber 0 is below 1"));

  // Cut off in the middle, so it cannot be parsed. Reading it moves the file aside under a new
  // name and falls back to level one.
  data.Write("LevelData.json", "{\"LevelNumber\": ");
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), 1);
  EXPECT_TRUE(data.Exists("LevelData.json.bad"));
  EXPECT_EQ(LoadAndStep(), 1);
}

TEST_F(LevelManagerTest, AWinAtTheLargestStoredLevelStaysThereInsteadOfWrappingBackToLevelOne) {
  Build(21);
  StoreLevel(std::numeric_limits<int>::max());
  const int last = LevelManager::Instance->CurrentLevel();
  // Capping the level one below the largest int keeps the next level representable, where adding
  // one to the largest int would overflow.
  EXPECT_EQ(last, std::numeric_limits<int>::max() - 1);  // the win screen counts one past it
  LevelManager::Instance->Save();
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), last);
  EXPECT_FALSE(LogHas("is below 1"));
}

TEST_F(LevelManagerTest, OnlyTheFirstInstanceRegistersAndItGoesAwayWithItsObject) {
  Build(21);
  LevelManager* first = LevelManager::Instance;
  // Added in a level scene while the first manager is alive. It must neither replace the instance
  // nor mark its object to survive, and it must not load a scene.
  auto* second = runtime.CreateObject("Another")->AddComponent<LevelManager>();
  Step(2);
  EXPECT_EQ(LevelManager::Instance, first);
  EXPECT_FALSE(second->Object()->SurvivesLoads());
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);  // the second one chose nothing

  const TypeInfo* type = TypeRegistry::Find("LevelManager");
  ASSERT_NE(type, nullptr);
  // The operation is looked up by name in the type's registered list. If the name were missing the
  // loop would do nothing, and the log check below would catch it.
  for (const OperationInfo& op : type->operations)
    if (op.name == "ResetAll") op.invoke(*first);
  EXPECT_TRUE(LogHas("All progres has been reset"));
  EXPECT_EQ(first->CurrentLevel(), 1);

  runtime.Destroy(first->Object());
  Step();
  // The pointer has to be cleared with its object, or it would dangle and keep a later manager
  // from registering.
  EXPECT_EQ(LevelManager::Instance, nullptr);
}
