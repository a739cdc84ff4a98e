#include <gtest/gtest.h>

#include <string>

#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "flow/AutoPlayer.h"
#include "economy/LosePanel.h"
#include "economy/UpgradeManager.h"
#include "enemies/EnemyManager.h"
#include "flow/GameProcessManager.h"
#include "hud/ProgressBarManager.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// The first level from the real files, played by the autoplayer through the pointer input alone.
class AutoPlayerTest : public RuntimeFixture {
 protected:
  AutoPlayerTest() {
    Screen::SetSize(540, 960);
    Random::InitState(11);
    GameProcessManager::OnWin.SubscribeCallback({}, this, [this] { ++wins; });
    GameProcessManager::OnLose.SubscribeCallback({}, this, [this] { ++losses; });
    GameProcessManager::OnStart.SubscribeCallback({}, this, [this] { ++starts; });
    library.InstallScenes();
    runtime.LoadSceneNow(1);
    SceneObject* player = runtime.CreateObject("AutoPlayer");
    player->MarkSurviveLoads();
    autoPlayer = player->AddComponent<AutoPlayer>();
  }
  ~AutoPlayerTest() override {
    GameProcessManager::OnWin.UnsubscribeCallback(this);
    GameProcessManager::OnLose.UnsubscribeCallback(this);
    GameProcessManager::OnStart.UnsubscribeCallback(this);
  }

  TempDataDir data;
  PointerInput input{runtime};
  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
  AutoPlayer* autoPlayer = nullptr;
  int wins = 0, losses = 0, starts = 0;
};
}  // namespace

TEST_F(AutoPlayerTest, StartsTheWaveAndWinsTheFirstLevelByShootingAtTheNearestEnemies) {
  for (float t = 0; t < 240 && wins == 0 && losses == 0; t += kDelta) Step();
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(wins, 1);
  EXPECT_GT(autoPlayer->Shots(), 2);
  EXPECT_TRUE(LogHas("Autoplay: shot 1 at"));
  EXPECT_EQ(starts, 1);

  // The win screen's claim button is pressed once the numbers are up; the scene comes back (no
  // level progression here) and the next wave starts with a tap of its own.
  for (float t = 0; t < 30 && starts < 2; t += kDelta) Step();
  EXPECT_TRUE(LogHas("game win"));
  EXPECT_TRUE(LogHas("Autoplay: pressed the result screen's button"));
  EXPECT_EQ(starts, 2);
}

TEST_F(AutoPlayerTest, TheStrongSkillAimsAheadOfTimeAndWinsTheFirstLevelToo) {
  autoPlayer->SetSkill(AutoPlayer::Skill::Strong);
  for (float t = 0; t < 240 && wins == 0 && losses == 0; t += kDelta) Step();
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(wins, 1);
  EXPECT_GT(autoPlayer->Shots(), 2);
}

// Both result screens up, one over the other (the lose screen shown over a win): the autoplayer
// still gets past them, whichever of the two its press reaches.
TEST_F(AutoPlayerTest, TwoResultScreensAtOnceStillLeadToTheNextWave) {
  for (float t = 0; t < 10 && starts == 0; t += kDelta) Step();
  ASSERT_EQ(starts, 1);
  for (float t = 0; t < 7; t += kDelta) Step();  // a few units out
  auto* bar = runtime.FindFirst<ProgressBarManager>();
  auto* lose = runtime.FindFirst<LosePanel>();
  ASSERT_TRUE(bar && lose);
  bar->OnCompleteBar.Raise();
  ASSERT_EQ(wins, 1);
  lose->Launch();
  for (float t = 0; t < 60 && starts < 2; t += kDelta) Step();
  EXPECT_TRUE(LogHas("Autoplay: pressed the result screen's button"));
  EXPECT_EQ(starts, 2);
}
