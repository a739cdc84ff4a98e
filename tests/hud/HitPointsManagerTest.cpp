/*
 * Builds a HitPointsManager by hand, hits it through the fixture's spawner and checks its label,
 * its two fills, the bar's visibility and the defeat signal. Every test calls Keep to create and
 * wire the component, then Begin to hand it the start count, then Hit. Timed checks stop shortly
 * before and shortly after a delay ends, so changing a delay in Keep means changing the simulated
 * times too.
 */
#include <gtest/gtest.h>

#include "hud/HitPointsManager.h"
#include "hud/HudFixture.h"
#include "support/DeclaredFields.h"

namespace {
class KeepTest : public HudFixture {
 protected:
  HitPointsManager* Keep(int hp, float await = 0.5f, float step = 0.25f, float hide = 2.0f) {
    Runtime::BuildScope scope(runtime);
    SceneObject* root = runtime.CreateObject("KeepHud");
    RectTransform* bar = Ui<RectTransform>("HPBar", root);
    auto* m = root->AddComponent<HitPointsManager>();
    m->HP_bar = bar;
    m->HP_text = Ui<Text>("HPText", bar->Object());
    DeclaredFields(*m)
        .Set("_fillYellow", yellow = Ui<ProgressBar>("Yellow", bar->Object()))
        .Set("_fill", fill = Ui<ProgressBar>("Fill", bar->Object()))
        .Set("_enemyManager", spawner)
        .Set("_yellowlineMoveAwait", await)
        .Set("_descreaseStep", step)
        .Set("_hideTime", hide);
    m->OnDefeat.SubscribeCallback({}, this, [this] { ++defeats; });
    keep = m;
    // The count is only stored here; the manager receives it when Begin runs.
    start = hp;
    return m;
  }
  void Begin() { keep->SetStartHitPoint(start); }
  void Hit() { spawner->OnEnemyReachFinish.Raise(); }
  bool Shown() const { return keep->HP_bar->Object()->ActiveSelf(); }
  std::string Label() const { return keep->HP_text->GetText(); }
  float Yellow() const { return yellow->Value(); }

  HitPointsManager* keep = nullptr;
  ProgressBar* fill = nullptr;
  ProgressBar* yellow = nullptr;
  int start = 0;
  int defeats = 0;
};
}  // namespace

TEST_F(KeepTest, ThreeHitsShowTheBarTheLastRaisesDefeatInsteadAndLaterHitsRaiseItAgain) {
  Keep(3);
  Begin();
  EXPECT_FALSE(Shown());  // hidden from the start
  Hit();
  EXPECT_EQ(Label(), "2");
  EXPECT_TRUE(Shown());
  Hit();
  EXPECT_EQ(Label(), "1");
  keep->HP_bar->Object()->SetActive(false);  // to see that the last hit does not show it
  Hit();
  EXPECT_EQ(Label(), "0");
  EXPECT_EQ(defeats, 1);
  EXPECT_FALSE(Shown());
  Hit();
  // The count stops at 0, yet a hit there still raises defeat, so listeners must stand repeated
  // calls.
  EXPECT_EQ(keep->HitPoints(), 0);
  EXPECT_EQ(defeats, 2);
}

TEST_F(KeepTest, TheYellowFillWaitsThenDrainsStepByStepToTheMainFill) {
  struct Case {
    int start;
    float mainAfterHit, yellowAtEnd;
  };
  // From 4, a hit leaves 3/4 = 0.75 and one step of 0.25 lands on it. From 5 the main fill is 0.8,
  // and the same step carries yellow past it to 0.75, where it stays.
  for (Case c : {Case{4, 0.75f, 0.75f}, Case{5, 0.8f, 0.75f}}) {
    Keep(c.start, 0.5f, 0.25f);
    Begin();
    Hit();
    EXPECT_FLOAT_EQ(fill->Value(), c.mainAfterHit);
    Simulate(0.45f);
    EXPECT_FLOAT_EQ(Yellow(), 1.0f) << c.start;
    EXPECT_TRUE(keep->IsDecrease());
    Simulate(0.3f);
    EXPECT_FLOAT_EQ(Yellow(), c.yellowAtEnd) << c.start;
    EXPECT_FALSE(keep->IsDecrease());
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(Yellow(), c.yellowAtEnd) << c.start;
    // Both cases share one spawner, so the old keep goes before the next is built.
    runtime.Destroy(keep->Object());
    Step();
  }
}

TEST_F(KeepTest, AHitDuringTheYellowWaitStartsNoSecondWaitAndTheDrainGoesToTheNewShare) {
  Keep(4, 0.5f, 0.25f);
  Begin();
  Hit();
  Simulate(0.2f);
  Hit();
  // One wait from the first hit: the drain is under way 0.5 s after it, not after the second.
  Simulate(0.35f);
  EXPECT_LT(Yellow(), 1.0f);
  Simulate(0.2f);
  // Two hits of four leave 2/4, two steps of 0.25 below full.
  EXPECT_FLOAT_EQ(Yellow(), 0.5f);
  EXPECT_FALSE(keep->IsDecrease());
}

TEST_F(KeepTest, TheBarHidesHideTimeAfterTheLastHitThatShowedIt) {
  Keep(5, 0.5f, 0.25f, 2.0f);
  Begin();
  Hit();
  Simulate(1.0f);
  Hit();
  Simulate(1.8f);  // 2.8 s after the first hit
  EXPECT_TRUE(Shown());
  // Now 2.2 s after the second hit, past the 2 s hide time.
  Simulate(0.4f);
  EXPECT_FALSE(Shown());
}

TEST_F(KeepTest, ANewStartValueResetsTheCountAndTheShare) {
  Keep(3);
  Begin();
  keep->SetStartHitPoint(8);
  EXPECT_EQ(Label(), "8");
  Hit();
  EXPECT_EQ(Label(), "7");
  EXPECT_FLOAT_EQ(fill->Value(), 7.0f / 8.0f);
}

TEST_F(KeepTest, AfterEndGameTheBarStaysHidden) {
  Keep(5);
  Begin();
  Hit();
  keep->EndGame();
  EXPECT_FALSE(Shown());
  Hit();
  EXPECT_FALSE(Shown());
  // Hits are still counted after the end, 5 to 3; just the showing stops.
  EXPECT_EQ(Label(), "3");
}
