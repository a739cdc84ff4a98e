#include <gtest/gtest.h>

#include "core/input/Application.h"
#include "core/scene/Time.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "flow/GameProcessManager.h"
#include "hud/HitPointsManager.h"
#include "hud/PauseManager.h"
#include "hud/ProgressBarManager.h"
#include "hud/TopPanel.h"
#include "support/GameScene.h"

namespace {
// The first level scene, headless. The window's going out of sight and coming back are the two
// raises of Application::OnApplicationHidden; no frame runs in between, as in the program.
class BackgroundPauseTest : public GameSceneFixture {
 protected:
  BackgroundPauseTest() {
    Screen::ResetSafeArea();
    runtime.LoadSceneNow(1);
    Step();
    pauser = runtime.FindFirst<PauseManager>();
  }
  void StartWave() {
    Tap({270, 420, 0});
    Simulate(0.4f);
  }
  void HideAndShow() {
    Application::OnApplicationHidden.Raise(true);
    Application::OnApplicationHidden.Raise(false);
  }
  bool ScreenOn() const { return Part<SceneObject>(pauser, "Panel")->ActiveSelf(); }
  static constexpr float kPauseSlide = 0.35f;  // the pause screen's _duration

  PauseManager* pauser = nullptr;
};
}  // namespace

TEST_F(BackgroundPauseTest, HidingDuringTheWaveBringsThePlayerBackToThePauseScreenWithTheGameStopped) {
  StartWave();
  Simulate(3.0f);  // a unit or two walking
  Application::OnApplicationHidden.Raise(true);
  EXPECT_TRUE(pauser->IsPause());
  EXPECT_TRUE(ScreenOn());
  Application::OnApplicationHidden.Raise(false);
  EXPECT_TRUE(pauser->IsPause());  // coming back does not resume

  Simulate(kPauseSlide + 0.05f);  // the screen slides in as after a press of the button
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  Enemy* walker = runtime.FindFirst<Enemy>();
  ASSERT_NE(walker, nullptr);
  const Vec3 at = walker->Object()->Position();
  HideAndShow();  // again, with the screen open: nothing changes
  Simulate(1.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(walker->Object()->Position(), at);

  Tap(CentreOf(*Part<RectTransform>(pauser, "Panel/Resume")));
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(runtime.FailureCount(), 0u) << (logLines.empty() ? "" : logLines.back());
}

TEST_F(BackgroundPauseTest, HidingBeforeTheFirstTapOrAfterAWinLeavesThePauseScreenClosed) {
  HideAndShow();
  Simulate(1.0f);
  EXPECT_FALSE(pauser->IsPause());
  EXPECT_FALSE(ScreenOn());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

  StartWave();
  for (Enemy* e : runtime.FindAll<Enemy>()) e->Dead();
  runtime.FindFirst<ProgressBarManager>()->OnCompleteBar.Raise();  // the sweep finds the field empty
  ASSERT_TRUE(LogHas("game win"));
  HideAndShow();
  Simulate(1.0f);
  EXPECT_FALSE(pauser->IsPause());
  EXPECT_FALSE(ScreenOn());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(BackgroundPauseTest, HidingAfterADefeatLeavesThePauseScreenClosed) {
  StartWave();
  HitPointsManager* keep = runtime.FindFirst<HitPointsManager>();
  EnemyManager* spawner = runtime.FindFirst<EnemyManager>();
  for (int i = 0; i < keep->MaxHP(); ++i) spawner->OnEnemyReachFinish.Raise();
  HideAndShow();
  Simulate(1.0f);
  EXPECT_FALSE(pauser->IsPause());
  EXPECT_FALSE(ScreenOn());
}

TEST_F(BackgroundPauseTest, HidingDuringTheRestartFadeLetsTheLevelReload) {
  StartWave();
  Simulate(0.4f);  // the pause button is in
  Tap(CentreOf(*Part<RectTransform>(runtime.FindFirst<TopPanel>(), "Safe/Pause")));
  Simulate(kPauseSlide + 0.05f);
  Tap(CentreOf(*Part<RectTransform>(pauser, "Panel/Restart")));
  HideAndShow();
  EXPECT_FALSE(pauser->IsPause());
  Simulate(1.2f);  // the fade runs on and the scene reloads
  GameProcessManager* level = runtime.FindFirst<GameProcessManager>();
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->IsStartGame());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}
