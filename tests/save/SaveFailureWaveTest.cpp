/*
 * Plays the real game from the start-up scene through a won level 1 while one save file cannot be
 * written. The fixture sets up the scenes, a save notice and an autoplayer; a test then blocks a
 * file, plays to the win, checks the log and the files, and goes on to the next scene. The point
 * is that a failed save neither stops the win sequence nor loses its value within the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "flow/AutoPlayer.h"
#include "flow/GameProcessManager.h"
#include "save/SaveFile.h"
#include "save/SaveNotice.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// The game from its start-up scene, played by the autoplayer; each test puts a directory in the
// place of one save file before the first frame.
class SaveFailureWaveTest : public RuntimeFixture {
 protected:
  // Runs after the members are built, so the temporary data directory and the asset library exist
  // before the first scene loads. The fixed screen size and random seed keep the run repeatable.
  SaveFailureWaveTest() {
    SaveFile::ForgetUnsaved();
    Screen::SetSize(540, 960);
    Random::InitState(11);
    GameProcessManager::OnWin.SubscribeCallback({}, this, [this] { ++wins; });
    library.InstallScenes();
    runtime.LoadSceneNow(0);
    notice = SaveNotice::Create(runtime);
    SceneObject* player = runtime.CreateObject("AutoPlayer");
    // The autoplayer is created in scene 0 but has to play level 1 and press the win button, so it
    // must outlive the scene changes.
    player->MarkSurviveLoads();
    player->AddComponent<AutoPlayer>();
  }
  ~SaveFailureWaveTest() override {
    // OnWin belongs to the class, not to this fixture's runtime: a callback left behind would
    // count wins into a destroyed fixture.
    GameProcessManager::OnWin.UnsubscribeCallback(this);
    SaveFile::ForgetUnsaved();
  }

  // Plays level 1 to its win; true when it was won.
  bool PlayLevelOne(const char* unwritable) {
    // A directory under the file's name makes the save fail whatever the user's rights are.
    std::filesystem::create_directory(data.File(unwritable));
    // The limit is 240 simulated seconds, not real time; running out leaves wins at 0 and the
    // result false.
    for (float t = 0; t < 240 && wins == 0; t += kDelta) Step();
    return wins == 1;
  }
  // Until the win screen's button has been pressed and the next scene is up.
  void ClaimTheWin() {
    // Gives up after 30 simulated seconds without reporting it, so callers check the active scene
    // themselves.
    for (float t = 0; t < 30 && runtime.ActiveSceneIndex() == 1; t += kDelta) Step();
  }

  TempDataDir data;
  PointerInput input{runtime};
  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
  SaveNotice* notice = nullptr;
  int wins = 0;
};
}  // namespace

TEST_F(SaveFailureWaveTest, AWinWhoseLevelCannotBeSavedRunsToItsEndAndTheNextLevelStarts) {
  ASSERT_TRUE(PlayLevelOne("LevelData.json"));
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  EXPECT_TRUE(LogHas("Could not save LevelData.json: "));
  EXPECT_FALSE(LogHas("Saving Data at LevelData.json"));
  EXPECT_EQ(data.Read("AccruedMoneyData.json"), R"({"AccruedMoney":50})") << "the reward after the failed save";
  EXPECT_TRUE(std::filesystem::is_directory(data.File("LevelData.json")));
  Step();
  EXPECT_TRUE(notice->IsShowing());

  ClaimTheWin();
  EXPECT_TRUE(LogHas("game win"));
  EXPECT_EQ(runtime.ActiveSceneIndex(), 2) << "level 2, kept in memory";
  EXPECT_FALSE(LogHas("Failure in")) << "no handler failed on the way";
  // The reward of 50 has moved from the accrued file to the wallet, so the two files still add up
  // to one payment.
  EXPECT_EQ(data.Read("MoneyData.json"), R"({"Money":50})");
  EXPECT_EQ(data.Read("AccruedMoneyData.json"), R"({"AccruedMoney":0})");
}

TEST_F(SaveFailureWaveTest, AWinWhoseRewardCannotBeSavedRunsToItsEndAndTheNextSceneStillPaysIt) {
  ASSERT_TRUE(PlayLevelOne("AccruedMoneyData.json"));
  EXPECT_TRUE(LogHas("Could not save AccruedMoneyData.json: "));
  EXPECT_EQ(data.Read("LevelData.json"), R"({"LevelNumber":2})") << "the win went on to store the next level";
  ClaimTheWin();
  EXPECT_TRUE(LogHas("game win"));
  EXPECT_EQ(runtime.ActiveSceneIndex(), 2);
  EXPECT_FALSE(LogHas("Failure in"));
  EXPECT_EQ(data.Read("MoneyData.json"), R"({"Money":50})") << "the reward, paid from memory";
}
