#include <gtest/gtest.h>

#include <string>

#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "economy/UpgradeManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "flow/GameProcessManager.h"
#include "hud/HitPointsManager.h"
#include "hud/ProgressBarManager.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// The first level scene, headless, with the real physics and navigation.
class WaveRunTest : public RuntimeFixture {
 protected:
  WaveRunTest() : input(runtime), library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets") {
    Screen::SetSize(540, 960);
    Random::InitState(5);
    GameProcessManager::OnWin.SubscribeCallback({}, this, [this] { ++wins; });
    GameProcessManager::OnLose.SubscribeCallback({}, this, [this] { ++losses; });
    GameProcessManager::OnStart.SubscribeCallback({}, this, [this] { ++starts; });
    library.InstallScenes();
    runtime.LoadSceneNow(1);
    Step();
    level = runtime.FindFirst<GameProcessManager>();
    spawner = runtime.FindFirst<EnemyManager>();
    keep = runtime.FindFirst<HitPointsManager>();
    bar = runtime.FindFirst<ProgressBarManager>();
    stats = runtime.FindFirst<UpgradeManager>();
  }
  ~WaveRunTest() override {
    GameProcessManager::OnWin.UnsubscribeCallback(this);
    GameProcessManager::OnLose.UnsubscribeCallback(this);
    GameProcessManager::OnStart.UnsubscribeCallback(this);
  }
  void Tap(Vec3 at = {270, 400, 0}) {
    input.Down(0, at);
    Step();
    input.Up(0, at);
    Step();
  }

  TempDataDir data;  // first, so the scene's saves land in it
  PointerInput input;
  AssetLibrary library;
  GameProcessManager* level = nullptr;
  EnemyManager* spawner = nullptr;
  HitPointsManager* keep = nullptr;
  ProgressBarManager* bar = nullptr;
  UpgradeManager* stats = nullptr;
  int wins = 0, losses = 0, starts = 0;
};
}  // namespace

TEST_F(WaveRunTest, TheSceneStartsWaitingWithTheLevelRowAndTheWaveTitle) {
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->CurrentLevel(), 1);
  EXPECT_EQ(level->LevelParrams().PointsToWin, 10);
  EXPECT_EQ(bar->PointsToWin(), 10.0f);
  EXPECT_EQ(bar->_textLevel->GetText(), "WAVE 1");
  EXPECT_EQ(keep->HitPoints(), stats->HitPoint());
  EXPECT_FALSE(level->IsStartGame());
  EXPECT_FALSE(spawner->IsSpawning());
}

TEST_F(WaveRunTest, OnlyTheFirstTapStartsTheWave) {
  Tap();
  EXPECT_TRUE(level->IsStartGame());
  EXPECT_TRUE(spawner->IsSpawning());
  Tap();
  EXPECT_EQ(starts, 1);
}

TEST_F(WaveRunTest, WithNoShotsTheUnitsReachTheKeepAndTheWaveIsLost) {
  int defeats = 0;
  keep->OnDefeat.SubscribeCallback({}, this, [&defeats] { ++defeats; });
  Tap();
  for (int i = 0; i < 120 && losses == 0; ++i) Simulate(1.0f);
  EXPECT_EQ(losses, 1);
  EXPECT_GE(defeats, 1);
  EXPECT_EQ(keep->HitPoints(), 0);
  EXPECT_TRUE(spawner->IsGameEnd());
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(LogHas("game win"));
  EXPECT_EQ(runtime.FailureCount(), 0u) << (logLines.empty() ? "" : logLines.back());
}

TEST_F(WaveRunTest, ScriptedShotsFillTheBarAndTheSweepEndsInGameWin) {
  Canon* launcher = runtime.FindFirst<Canon>();
  ASSERT_NE(launcher, nullptr);
  Tap();
  // Pull back and release towards the unit nearest the keep whenever the launcher is ready: the
  // gun aims along (start - pointer) with screen y as world z.
  const Vec3 muzzle = launcher->Object()->Position();
  int shot = 0;
  for (int frame = 0; frame < 60 * 150 && wins == 0 && losses == 0; ++frame) {
    Enemy* nearest = nullptr;
    for (Enemy* e : runtime.FindAll<Enemy>())
      if (!nearest || e->Object()->Position().z < nearest->Object()->Position().z) nearest = e;
    if (launcher->IsReady() && nearest) {
      Vec3 aim = nearest->Object()->Position() - muzzle;
      aim = Vec3{aim.x, 0, aim.z}.Normalized() * 150.0f;
      const Vec3 from{270, 300, 0};
      const Vec3 to{from.x - aim.x, from.y - aim.z, 0};
      ++shot;
      input.Down(0, from);
      Step();
      for (int i = 1; i <= 4; ++i) {
        input.Move(0, from + (to - from) * (i / 4.0f));
        Step();
      }
      input.Up(0, to);
    }
    Step();
  }
  ASSERT_EQ(wins, 1) << "shots: " << shot << ", keep: " << keep->HitPoints() << ", points: " << bar->Points();
  EXPECT_GE(bar->Points(), 10.0f);
  EXPECT_TRUE(spawner->IsGameEnd());
  Simulate(3.0f);  // the sweep, one kill every 0.1 s
  EXPECT_TRUE(LogHas("game win"));
  for (Enemy* e : runtime.FindAll<Enemy>()) ADD_FAILURE() << "alive after the sweep: " << e->Object()->Path();
}

TEST_F(WaveRunTest, AWinOnAnEmptyFieldShowsGameWinBeforeOnWin) {
  bool winLoggedFirst = false;
  GameProcessManager::OnWin.SubscribeCallback({}, &winLoggedFirst, [&] { winLoggedFirst = LogHas("game win"); });
  Tap();
  for (Enemy* e : runtime.FindAll<Enemy>()) e->Dead();  // an empty field; the bar is short of its goal
  bar->OnCompleteBar.Raise();
  GameProcessManager::OnWin.UnsubscribeCallback(&winLoggedFirst);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(winLoggedFirst);
  EXPECT_TRUE(spawner->IsGameEnd());
  bar->OnCompleteBar.Raise();  // unsubscribed: runs once
  EXPECT_EQ(wins, 1);
}

TEST_F(WaveRunTest, TheKeepFallingDuringTheSweepStillRunsTheDefeat) {
  Tap();
  bar->OnCompleteBar.Raise();
  for (int i = 0; i < stats->HitPoint(); ++i) spawner->OnEnemyReachFinish.Raise();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 1);
}

TEST_F(WaveRunTest, AfterADefeatKillsScoreNothingSoTheBarCannotComplete) {
  Tap();
  Simulate(7.0f);  // a few units out
  for (int i = 0; i < stats->HitPoint(); ++i) spawner->OnEnemyReachFinish.Raise();
  ASSERT_EQ(losses, 1);
  const float before = bar->Points();
  for (Enemy* e : runtime.FindAll<Enemy>()) e->Dead();
  EXPECT_EQ(bar->Points(), before);
  EXPECT_EQ(wins, 0);
}

TEST_F(WaveRunTest, ClaimWithoutLevelProgressionLogsAndReloadsAndRestartReloadsQuietly) {
  const std::string line = "отсутствует LevelManager, будет рестарт";
  level->Claim();
  Simulate(1.0f);  // the curtain's fade to black
  EXPECT_TRUE(LogHas(line));
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  GameProcessManager* reloaded = runtime.FindFirst<GameProcessManager>();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_FALSE(reloaded->IsStartGame());
  EXPECT_FALSE(GameProcessManager::IsFirstLaunch());

  logLines.clear();
  int restarts = 0;
  GameProcessManager::OnRestart.SubscribeCallback({}, &restarts, [&restarts] { ++restarts; });
  reloaded->RestartEventsend();
  reloaded->RestartLevel();
  Simulate(1.0f);
  GameProcessManager::OnRestart.UnsubscribeCallback(&restarts);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(LogHas(line));
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  EXPECT_NE(runtime.FindFirst<GameProcessManager>(), nullptr);
  // The reloaded scene's controller took the tap signal again; the old one let go of it.
  Tap();
  EXPECT_EQ(starts, 1);
}
