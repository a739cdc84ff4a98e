/*
 * Plays the loaded scene through taps, raised signals and simulated time, then reads positions,
 * texts and the time scale. Find collects the HUD components and their child rectangles into the
 * fixture's pointers; it has to run again after a reload, because the old pointers belong to the
 * scene that was replaced. StartWave takes a test past the first tap and waits long enough for the
 * top row's slides to end, so positions can be compared exactly afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/render/ParticleEffect.h"
#include "core/scene/Time.h"
#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "flow/GameProcessManager.h"
#include "hud/HitPointsManager.h"
#include "hud/Multiplier.h"
#include "hud/PauseManager.h"
#include "hud/ProgressBarManager.h"
#include "hud/TopPanel.h"
#include "economy/MoneyManager.h"
#include "hud/Tutorial.h"
#include "scenes/AssetLibrary.h"
#include "support/GameScene.h"
#include "tools/Blotch.h"
#include "tools/Confetti.h"
#include "tools/SplatEffect.h"

namespace {
// The first level scene, headless, as a player meets the HUD: the hint before the first tap, the
// top panel's swap, the combo counter, the pause screen's buttons, the marks of a death and the
// confetti of a win.
class HudWaveTest : public GameSceneFixture {
 protected:
  HudWaveTest() {
    // The safe area is static and outlives a test, so a value left by another one would shift the
    // layout measured here.
    Screen::ResetSafeArea();
    runtime.LoadSceneNow(1);
    Step();
    Find();
  }
  void Find() {
    level = runtime.FindFirst<GameProcessManager>();
    top = runtime.FindFirst<TopPanel>();
    pauser = runtime.FindFirst<PauseManager>();
    counter = runtime.FindFirst<Multiplier>();
    tutorial = runtime.FindFirst<Tutorial>();
    confetti = runtime.FindFirst<Confetti>();
    // Parts are looked up by path under the component's object, so renaming an object in the scene
    // breaks these lines.
    pauseButton = Part<RectTransform>(top, "Safe/Pause");
    hapticButton = Part<RectTransform>(top, "Safe/Haptic");
    moneyPanel = Part<RectTransform>(runtime.FindFirst<MoneyManager>(), "Bar");
    hint = Part<RectTransform>(tutorial, "Hint");
  }
  static constexpr float kPauseSlide = 0.35f;  // the pause screen's _duration
  void StartWave() {
    Tap({270, 420, 0});
    Simulate(0.4f);
  }

  GameProcessManager* level = nullptr;
  TopPanel* top = nullptr;
  PauseManager* pauser = nullptr;
  Multiplier* counter = nullptr;
  Tutorial* tutorial = nullptr;
  Confetti* confetti = nullptr;
  RectTransform *pauseButton = nullptr, *hapticButton = nullptr, *moneyPanel = nullptr, *hint = nullptr;
};
}  // namespace

TEST_F(HudWaveTest, BeforeTheFirstTapTheHintShowsWithTheWalletAndSwitchAndThePauseButtonIsAway) {
  ASSERT_NE(top, nullptr);
  ASSERT_NE(tutorial, nullptr);
  Simulate(0.4f);
  EXPECT_TRUE(tutorial->IsShowing());
  EXPECT_EQ(hint->AnchoredPosition(),
            Vec2(0, 600));
  EXPECT_FLOAT_EQ(pauseButton->AnchoredX(), -200.0f);
  EXPECT_FLOAT_EQ(moneyPanel->AnchoredX(), top->PosXMoney());
  EXPECT_FLOAT_EQ(hapticButton->AnchoredX(), top->PosXHaptic());
  // 350 is the counter's parked place, out of view until a combo shows.
  EXPECT_FLOAT_EQ(counter->Object()->GetComponent<RectTransform>()->AnchoredX(), 350.0f);
  // Every piece on screen: the switch and the wallet inside it, the hint text too.
  for (RectTransform* r : {hapticButton, moneyPanel,
                           hint}) {
    // Anchored positions are in canvas units, so visibility is checked on the screen rectangle
    // against the 540 x 960 window.
    const Rect box = r->ScreenRect();
    EXPECT_GE(box.x, 0) << r->Object()->Path();
    EXPECT_LE(box.x + box.width, 540) << r->Object()->Path();
    EXPECT_LE(box.y + box.height, 960) << r->Object()->Path();
  }
}

TEST_F(HudWaveTest, TheFirstTapRemovesTheHintSwapsTheTopRowAndHitsShowTheCombo) {
  StartWave();
  EXPECT_TRUE(level->IsStartGame());
  EXPECT_FALSE(tutorial->IsShowing());
  EXPECT_FLOAT_EQ(moneyPanel->AnchoredX(), 500.0f);
  EXPECT_FLOAT_EQ(hapticButton->AnchoredX(), -200.0f);
  EXPECT_FLOAT_EQ(pauseButton->AnchoredX(), top->PosXPause());
  EXPECT_GE(pauseButton->ScreenRect().x, 0);  // in view
  EXPECT_GE(moneyPanel->ScreenRect().x, 540);  // out of view
  EXPECT_LE(hapticButton->ScreenRect().x + hapticButton->ScreenRect().width, 0);

  // One hit shows nothing; the second brings the count to 2, the first value displayed. The 0.25 s
  // then outlasts the counter's slide.
  Enemy::OnHit.Raise();
  Enemy::OnHit.Raise();
  Simulate(0.25f);
  EXPECT_EQ(Part<Text>(counter, "Count")->GetText(), "x2");
  RectTransform* rect = counter->Object()->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rect->AnchoredX(), 0.0f);
  const Rect box = rect->ScreenRect();
  // Half a pixel is allowed for rounding at the edge.
  EXPECT_LE(box.x + box.width, 540.5f);  // fully in view at the right edge
  EXPECT_GE(box.x, 270);
}

TEST_F(HudWaveTest, ThePauseButtonStopsTheWaveResumeRunsItAndRestartReloadsTheLevelRunning) {
  StartWave();
  Simulate(3.0f);  // a unit or two walking
  Tap(CentreOf(*pauseButton));
  // The pause flag is set by the tap itself, while the time scale drops only when the slide ends.
  EXPECT_TRUE(pauser->IsPause());
  Enemy* walker = runtime.FindFirst<Enemy>();
  ASSERT_NE(walker, nullptr);
  const Vec3 sliding = walker->Object()->Position();
  Simulate(kPauseSlide * 0.5f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_NE(walker->Object()->Position(), sliding) << "the units walk on while the screen slides in";
  // Together with the first half this makes 0.4 s, just past the 0.35 s slide.
  Simulate(kPauseSlide * 0.5f + 0.05f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  const Vec3 at = walker->Object()->Position();
  Simulate(1.0f);
  EXPECT_EQ(walker->Object()->Position(), at);  // everything stands still

  Tap(CentreOf(*Part<RectTransform>(pauser, "Panel/Resume")));
  // Time runs again right after the tap; the panel is switched off later, once it has slid out.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  Simulate(0.5f);
  EXPECT_NE(walker->Object()->Position(), at);
  EXPECT_FALSE(Part<SceneObject>(pauser, "Panel")->ActiveSelf());

  int restarts = 0;
  // OnRestart is static and survives the reload, and its callback refers to a local. It is
  // therefore removed by its key, the local's address, before the test ends.
  GameProcessManager::OnRestart.SubscribeCallback({}, &restarts, [&restarts] { ++restarts; });
  Simulate(0.4f);  // the pause button is back
  Tap(CentreOf(*pauseButton));
  Simulate(kPauseSlide + 0.05f);
  ASSERT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  Tap(CentreOf(*Part<RectTransform>(pauser, "Panel/Restart")));
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);  // the curtain's fade needs running time
  Simulate(1.2f);
  GameProcessManager::OnRestart.UnsubscribeCallback(&restarts);
  EXPECT_EQ(restarts, 1);
  Find();
  ASSERT_NE(level, nullptr);
  // The reloaded level waits for its own first tap.
  EXPECT_FALSE(level->IsStartGame());
  EXPECT_TRUE(tutorial->IsShowing());  // a fresh scene with its hint
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(runtime.FailureCount(), 0u) << (logLines.empty() ? "" : logLines.back());
}

TEST_F(HudWaveTest, ADeathLeavesABurstAndAStainOnTheField) {
  StartWave();
  Enemy* unit = nullptr;
  // Steps one frame at a time to catch the first unit as it appears. The limit of 300 frames makes
  // a wave without units fail at the assertion below instead of looping forever.
  for (int i = 0; i < 300 && !unit; ++i) {
    Step();
    unit = runtime.FindFirst<Enemy>();
  }
  ASSERT_NE(unit, nullptr);
  // Read before the death, so that the stain is compared with the place where the unit stood.
  const Vec3 where = unit->Object()->Position();
  unit->Dead();
  SplatEffect* splat = runtime.FindFirst<SplatEffect>();
  Blotch* stain = runtime.FindFirst<Blotch>();
  ASSERT_NE(splat, nullptr);
  ASSERT_NE(stain, nullptr);
  EXPECT_TRUE(splat->Object()->GetComponent<ParticleEffect>()->IsPlaying());
  EXPECT_EQ(stain->Object()->Position(), where);
  // By now both effects have removed their own objects, so deaths do not pile up objects on the
  // field.
  Simulate(4.5f);
  EXPECT_EQ(runtime.FindFirst<SplatEffect>(), nullptr);
  EXPECT_EQ(runtime.FindFirst<Blotch>(), nullptr);
}

TEST_F(HudWaveTest, AWinShowsConfettiAfterTheWinScreenAndEndsTheComboAndThePauseButton) {
  StartWave();
  for (Enemy* e : runtime.FindAll<Enemy>()) e->Dead();
  // -1 stands for no pair played yet; the win plays pair 0 at once and pair 1 follows after the
  // interval.
  EXPECT_EQ(confetti->PairCurrent(), -1);
  runtime.FindFirst<ProgressBarManager>()->OnCompleteBar.Raise();  // the sweep finds the field empty
  EXPECT_TRUE(LogHas("game win"));
  EXPECT_EQ(confetti->PairCurrent(), 0);
  EXPECT_TRUE(Part<ParticleEffect>(confetti, "LeftPink")->IsPlaying());
  Simulate(0.5f + 0.05f);  // the template's _interval
  EXPECT_EQ(confetti->PairCurrent(), 1);
  // Two hits would show a combo during the wave, but after the end they leave the count at 0.
  Enemy::OnHit.Raise();
  Enemy::OnHit.Raise();
  EXPECT_EQ(counter->Count(), 0);
  Simulate(0.35f);
  EXPECT_FLOAT_EQ(pauseButton->AnchoredX(), -200.0f);
  // The wallet does not return with the win; it stays out where the wave start sent it.
  EXPECT_FLOAT_EQ(moneyPanel->AnchoredX(), 500.0f);
}

TEST_F(HudWaveTest, ADefeatEndsTheComboAndSendsThePauseButtonAway) {
  StartWave();
  HitPointsManager* keep = runtime.FindFirst<HitPointsManager>();
  EnemyManager* spawner = runtime.FindFirst<EnemyManager>();
  // As many arrivals as the keep has hit points, so the last one brings the defeat.
  for (int i = 0; i < keep->MaxHP(); ++i) spawner->OnEnemyReachFinish.Raise();
  Enemy::OnHit.Raise();
  Enemy::OnHit.Raise();
  EXPECT_EQ(counter->Count(), 0);
  Simulate(0.35f);
  EXPECT_FLOAT_EQ(pauseButton->AnchoredX(), -200.0f);
  // A defeat plays no confetti.
  EXPECT_EQ(confetti->PairCurrent(), -1);
}
