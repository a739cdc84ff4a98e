/*
 * Follows the wave bar from points raised on the spawner to the share its fill shows and the
 * signal of a full bar. SetWinPoints comes before the kills because it gives the goal that shares
 * are measured against. The simulated waits outlast the fill's short glide, except where a test
 * looks at it midway.
 */
#include <gtest/gtest.h>

#include "hud/HudFixture.h"
#include "hud/ProgressBarManager.h"
#include "support/DeclaredFields.h"

namespace {
class WaveBarTest : public HudFixture {
 protected:
  WaveBarTest() {
    Runtime::BuildScope scope(runtime);
    SceneObject* root = runtime.CreateObject("WaveBar");
    root->AddComponent<RectTransform>();
    bar = root->AddComponent<ProgressBarManager>();
    DeclaredFields(*bar)
        .Set("_progressBar", root)
        .Set("_fill", fill = Ui<ProgressBar>("Fill", root))
        .Set("_textLevel", title = Ui<Text>("Title", root))
        .Set("_enemyManager", spawner)
        .Set("_hideDuration", 0.5f);
    bar->OnCompleteBar.SubscribeCallback({}, this, [this] { ++completes; });
  }
  void Kill(int points) { spawner->OnEncreasePoints.Raise(points); }
  float Fill() const { return fill->Value(); }

  ProgressBarManager* bar;
  ProgressBar* fill = nullptr;
  Text* title = nullptr;
  int completes = 0;
};
}  // namespace

TEST_F(WaveBarTest, KillsGlideTheFillAndEveryKillAtOrPastTheGoalReportsAFullBar) {
  bar->SetWinPoints(10);
  const float shares[] = {0.3f, 0.6f, 0.9f};
  for (float share : shares) {
    Kill(3);
    // Three points of 10 add 0.3 each time, once the glide has ended.
    Simulate(0.15f);
    EXPECT_NEAR(Fill(), share, 1e-5f);
  }
  EXPECT_EQ(completes, 0);
  Kill(3);
  // 9 + 3 = 12 passes the goal of 10, and the signal comes with the kill, before the fill has
  // moved.
  EXPECT_EQ(completes, 1);
  Simulate(0.15f);
  EXPECT_NEAR(Fill(), 1.2f, 1e-5f);  // not clamped
  Kill(1);
  EXPECT_EQ(completes, 2);
}

TEST_F(WaveBarTest, AKillExactlyOnTheGoalReportsAFullBar) {
  bar->SetWinPoints(4);
  Kill(3);
  Kill(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(WaveBarTest, ASecondKillStopsTheFirstGlideWhereItStandsAndGlidesOnFromThere) {
  bar->SetWinPoints(10);
  Kill(5);
  Step(3);
  const float midway = Fill();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 0.5f);
  // A handle to the first glide is kept, so it can still be asked after the second kill has
  // replaced it.
  Tween first = bar->FillTween();
  Kill(5);
  // Two live glides would both write the same fill.
  EXPECT_FALSE(first.IsActive());
  Step();
  EXPECT_GT(Fill(), midway);
  EXPECT_LT(Fill(), 1.0f);
  Simulate(0.12f);
  EXPECT_NEAR(Fill(), 1.0f, 1e-5f);
}

TEST_F(WaveBarTest, TheTitleIsWaveAndTheLevelNumber) {
  bar->SetLevelNumber(12);
  EXPECT_EQ(title->GetText(), "WAVE 12");
}

TEST_F(WaveBarTest, TheBarIsInvisibleUntilTheWaveStartsAndShrinksAwayAtItsEnd) {
  EXPECT_TRUE(bar->Object()->LocalScale() == Vec3::Zero());
  EXPECT_EQ(Fill(), 0.0f);
  bar->LevelStarted();
  Simulate(1.05f);
  EXPECT_TRUE(bar->Object()->LocalScale() == Vec3::One());
  bar->LevelEnded();
  // Just past the _hideDuration of 0.5 s.
  Simulate(0.55f);
  EXPECT_TRUE(bar->Object()->LocalScale() == Vec3::Zero());
}
