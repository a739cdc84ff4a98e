/*
 * Plays waves in real level scenes and checks how a wave starts, is won, is lost and is reloaded.
 * A tap starts the wave; from there a test either lets simulated time run or raises the bar's and
 * spawner's events by hand to reach a result at a chosen moment. Handlers on the controller's
 * static events count the results. One fixture loads level scene 1 directly, so it has no level
 * progression; the other enters through scene 0 with a saved level. A reload replaces the scene's
 * objects, so tests that go on afterwards look the controller up again.
 */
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
#include "support/GameScene.h"

namespace {
// The first level scene, headless, with the real physics and navigation.
class WaveRunTest : public GameSceneFixture {
 protected:
  // The events are static and outlive the fixture, so the destructor removes these handlers by the
  // same key, this; one left behind would write to a destroyed object. The lookups follow the load
  // because they search the live scene.
  WaveRunTest() {
    GameProcessManager::OnWin.SubscribeCallback({}, this, [this] { ++wins; });
    GameProcessManager::OnLose.SubscribeCallback({}, this, [this] { ++losses; });
    GameProcessManager::OnStart.SubscribeCallback({}, this, [this] { ++starts; });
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
  using GameSceneFixture::Tap;
  // Declaring this overload hides the base's Tap by name, so the using-declaration is what lets
  // the inner call compile.
  void Tap() { Tap({270, 400, 0}); }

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
  EXPECT_EQ(Part<Text>(bar, "Title")->GetText(), "WAVE 1");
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
  // Gives the units up to 120 simulated seconds and stops at the first loss, which is looked for
  // once a second.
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
  ASSERT_NE(runtime.FindFirst<Canon>(), nullptr);
  Tap();
  int shot = 0;
  // At most 9000 steps, 150 seconds at 60 a second, so a wave that never ends fails the assertion
  // below instead of hanging.
  for (int frame = 0; frame < 60 * 150 && wins == 0 && losses == 0; ++frame) {
    shot += FireAtNearestUnit();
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
  // Keyed by the flag's address, this handler can be removed without touching the fixture's own.
  // It must go before the flag leaves scope. It reads the log at the moment of the event, which is
  // what proves the order.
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


TEST_F(WaveRunTest, AfterADefeatKillsScoreNothingSoTheBarCannotComplete) {
  Tap();
  Simulate(7.0f);  // a few units out
  // One raise for each hit point brings the keep down at a known moment, while units are still on
  // the field to be killed afterwards.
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
  // The old controller went with its scene, so level must not be used from here on.
  GameProcessManager* reloaded = runtime.FindFirst<GameProcessManager>();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_FALSE(reloaded->IsStartGame());
  EXPECT_FALSE(GameProcessManager::IsFirstLaunch());

  // The claim above has already logged the line, so the check after the restart needs an empty
  // log.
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

// Level 1 pays 50 for a win (the reward table's entry 1). Units that reach the keep during the
// sweep, as many as it has hit points, leave the win and its reward as they were: no lose screen,
// no partial reward in place of the win's.
TEST_F(WaveRunTest, TheKeepFallingDuringTheSweepLeavesTheWinAndItsReward) {
  // Parses the integer after the first colon, so the amount has to be the first value in the file;
  // a file with 50 there gives 50. Text without a number at that place makes stoi throw.
  auto accrued = [this] {
    const std::string json = data.Read("AccruedMoneyData.json");
    return std::stoi(json.substr(json.find(':') + 1));
  };
  Tap();
  Simulate(7.0f);  // a few units out
  // The sweep needs living units, otherwise the win would have nothing left to clear when the keep
  // is hit.
  ASSERT_FALSE(runtime.FindAll<Enemy>().empty());
  bar->OnCompleteBar.Raise();
  ASSERT_EQ(wins, 1);
  EXPECT_EQ(accrued(), 50);
  for (int i = 0; i < stats->HitPoint(); ++i) spawner->OnEnemyReachFinish.Raise();
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(accrued(), 50);
}

namespace {
// The real build from the start-up scene, so the level progression is there.
class ProgressionWaveTest : public GameSceneFixture {
 protected:
  ProgressionWaveTest() {
    GameProcessManager::OnLose.SubscribeCallback({}, this, [this] { ++losses; });
    // The save has to exist before scene 0 loads, because the progression picks the level from it
    // in its first frame.
    data.Write("LevelData.json", R"({"LevelNumber":3})");
    runtime.LoadSceneNow(0);
    Step(2);
  }
  ~ProgressionWaveTest() override { GameProcessManager::OnLose.UnsubscribeCallback(this); }
  int losses = 0;
};
}  // namespace

TEST_F(ProgressionWaveTest, ARestartAfterALossReloadsTheSameSceneQuietlyAndLeavesTheSavedLevel) {
  ASSERT_EQ(runtime.ActiveSceneIndex(), 3);
  GameProcessManager* level = runtime.FindFirst<GameProcessManager>();
  ASSERT_NE(level, nullptr);
  Tap({270, 400, 0});
  HitPointsManager* keep = runtime.FindFirst<HitPointsManager>();
  EnemyManager* spawner = runtime.FindFirst<EnemyManager>();
  // Taken once before the loop: the keep loses points as the events are raised, and a bound read
  // live would shrink and end the loop early.
  const int hp = keep->HitPoints();
  for (int i = 0; i < hp; ++i) spawner->OnEnemyReachFinish.Raise();
  ASSERT_EQ(losses, 1);
  // Read after the loss, so the comparison at the end covers the restart alone.
  const std::string saved = data.Read("LevelData.json");
  logLines.clear();
  level->RestartLevel();
  Simulate(1.5f);  // the fade to black, the reload
  EXPECT_EQ(runtime.ActiveSceneIndex(), 3);
  GameProcessManager* reloaded = runtime.FindFirst<GameProcessManager>();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->CurrentLevel(), 3);
  EXPECT_FALSE(reloaded->IsStartGame());
  EXPECT_FALSE(LogHas("отсутствует LevelManager, будет рестарт"));
  EXPECT_EQ(data.Read("LevelData.json"), saved);
  EXPECT_NE(saved.find("3"), std::string::npos);
}
