/*
 * Drives the hit counter through Enemy::OnHit and game time, then reads back its count, text,
 * colour, text scale and anchored x. Each test builds a counter with Make and runs a Step before
 * the first hit, which leaves it parked at x 350, out of view; x 0 is the shown place. Times in
 * the tests count from the latest hit, which Hit records and At uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/scene/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "enemies/Enemy.h"
#include "hud/Multiplier.h"
#include "hud/MultiplierColorsSO.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"

namespace {
// Only kC4 has an alpha other than 1, so the step from kC3 to kC4 is the one that shows alpha
// being blended too.
const Colour kDefault{1, 1, 1, 1}, kC1{1, 0, 0, 1}, kC2{0, 1, 0, 1}, kC3{0, 0, 1, 1}, kC4{0, 0, 0, 0};

// Builds a colour table with fixed colours and the given thresholds. It does not check them, so
// tests can also build scales that must be refused.
std::shared_ptr<MultiplierColorsSO> Scale(int k1, int k2, int k3, int k4) {
  auto colors = std::make_shared<MultiplierColorsSO>();
  colors->ColorDefault = kDefault, colors->Color1 = kC1, colors->Color2 = kC2, colors->Color3 = kC3,
  colors->Color4 = kC4;
  colors->Count1 = k1, colors->Count2 = k2, colors->Count3 = k3, colors->Count4 = k4;
  return colors;
}

// A counter on its own rectangle at anchored x 0 (the scene's shown place), its text a child.
class MultiplierTest : public RuntimeFixture {
 protected:
  Multiplier* Make(float notHitAwait = 1.0f, float decreaseDelay = 0.5f, float hideDelay = 1.0f,
                   std::shared_ptr<MultiplierColorsSO> colors = Scale(5, 10, 15, 20)) {
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("Counter");
    rect = o->AddComponent<RectTransform>();
    SceneObject* t = runtime.CreateObject("Count", o);
    t->AddComponent<RectTransform>();
    text = t->AddComponent<Text>();
    // A text the counter does not write itself: finding it later proves that no count has been
    // shown yet.
    text->SetText("x?");
    counter = o->AddComponent<Multiplier>();
    DeclaredFields(*counter)
        .Set("_multiplierColorsSO", std::move(colors))
        .Set("_text", text)
        .Set("_notHitAwait", notHitAwait)
        .Set("_decreaseDelay", decreaseDelay)
        .Set("_hideDelay", hideDelay);
    return counter;
  }
  // Raises all the hits with no frame between them. At measures from here and its times do not add
  // up: At(0.5f) followed by At(1.1f) runs only 0.6 s more.
  void Hit(int times = 1) {
    for (int i = 0; i < times; ++i) Enemy::OnHit.Raise();
    lastHit = Time::TimeSinceStart();
  }
  // Runs frames until `seconds` of game time have passed since the latest hit.
  void At(float seconds) { Simulate(lastHit + seconds - Time::TimeSinceStart()); }
  float X() { return rect->AnchoredX(); }
  std::string Shown() { return text->GetText(); }

  RectTransform* rect = nullptr;
  Text* text = nullptr;
  Multiplier* counter = nullptr;
  float lastHit = 0;
};
}  // namespace

TEST_F(MultiplierTest, OneHitShowsNothingFallsBackToZeroAndTheHiddenCounterStaysOut) {
  Make(1.0f, 0.5f, 1.0f);
  Step();
  EXPECT_FLOAT_EQ(X(), 350.0f);  // parked before the first frame
  Hit();
  EXPECT_EQ(counter->Count(), 1);
  EXPECT_TRUE(counter->IsShow());
  At(0.5f);
  EXPECT_FLOAT_EQ(X(), 350.0f);
  EXPECT_EQ(Shown(), "x?");
  At(1.1f);  // past _notHitAwait
  EXPECT_EQ(counter->Count(), 0);
  EXPECT_TRUE(counter->IsShow());
  At(2.2f);  // past _hideDelay at zero
  EXPECT_FALSE(counter->IsShow());
  // The count reaches 0 at about 1 s and would sink to -1 at about 1.5 s, so 0 here means that
  // hiding has reset it.
  EXPECT_EQ(counter->Count(), 0);
  EXPECT_FLOAT_EQ(X(), 350.0f);
}

TEST_F(MultiplierTest, QuickHitsShowTheCountAndAPunchRunsOneAtATime) {
  Make();
  Step();
  const Vec3 rest = text->Object()->LocalScale();
  Hit(2);
  EXPECT_EQ(Shown(), "x2");
  EXPECT_TRUE(counter->IsScaling());
  Step();
  EXPECT_NE(text->Object()->LocalScale(), rest);  // the punch moves the scale
  Hit();  // within the punch: no second one
  EXPECT_EQ(Shown(), "x3");
  Simulate(0.12f);
  EXPECT_FALSE(counter->IsScaling());
  // Exact equality matters: a remainder left by each punch would add up over many hits.
  EXPECT_EQ(text->Object()->LocalScale(), rest);  // back where it started
  Simulate(0.1f);
  EXPECT_FLOAT_EQ(X(), 0.0f);  // slid in within 0.2 s
  Hit();  // the punch of the second hit has ended: a new one
  EXPECT_TRUE(counter->IsScaling());
  EXPECT_EQ(Shown(), "x4");
}

TEST_F(MultiplierTest, APunchSwingsTheTextOutByThreeTenthsOfItsScaleOnEachAxis) {
  Make();
  text->Object()->SetLocalScale({2.0f, 1.5f, 1.0f});
  Step();
  const Vec3 rest = text->Object()->LocalScale();
  Hit(2);
  // Sampled every millisecond over the 0.1 s punch: its widest swing on each axis.
  Vec3 widest;
  // Millisecond frames keep the peak from falling between two samples, and the ten frames beyond
  // the punch let the scale settle for the last check. Unequal axis scales show that the swing is
  // relative: 0.6, 0.45 and 0.3, each within 3 percent.
  for (int ms = 0; ms < 110; ++ms) {
    runtime.RunFrames(1, 0.001f);
    const Vec3 off = text->Object()->LocalScale() - rest;
    widest = {std::max(widest.x, std::fabs(off.x)), std::max(widest.y, std::fabs(off.y)), std::max(widest.z, std::fabs(off.z))};
  }
  EXPECT_NEAR(widest.x, 0.3f * 2.0f, 0.6f * 0.03f);
  EXPECT_NEAR(widest.y, 0.3f * 1.5f, 0.45f * 0.03f);
  EXPECT_NEAR(widest.z, 0.3f * 1.0f, 0.3f * 0.03f);
  EXPECT_EQ(text->Object()->LocalScale(), rest);
}

TEST_F(MultiplierTest, WithoutHitsTheCountFallsStepByStepAndTheCounterSlidesOutAtZero) {
  Make(1.0f, 0.5f, 1.0f);
  Step();
  Hit(3);
  // Falls at about 1, 1.5 and 2 s after the hit; the hide delay gathers from the third.
  At(0.9f);
  EXPECT_EQ(Shown(), "x3");
  At(1.25f);
  EXPECT_EQ(Shown(), "x2");
  At(1.75f);
  EXPECT_EQ(Shown(), "x1");
  At(2.25f);
  EXPECT_EQ(counter->Count(), 0);
  EXPECT_EQ(Shown(), "x1");  // zero is not shown
  EXPECT_FLOAT_EQ(X(), 0.0f);
  At(2.9f);
  EXPECT_TRUE(counter->IsShow());
  At(3.2f);
  EXPECT_FALSE(counter->IsShow());
  EXPECT_EQ(counter->Count(), 0);
  // IsShow turns false at about 3 s, when the slide out only begins, so x is checked later than
  // the flag.
  At(3.45f);
  EXPECT_FLOAT_EQ(X(), 350.0f);
}

TEST_F(MultiplierTest, TheCountSinksBelowZeroWhileTheHideDelayGathers) {
  Make(0.2f, 0.3f, 1.0f);
  Step();
  Hit();
  // Falls at about 0.2, 0.5, 0.8 and 1.1 s; hidden about 1.2 s.
  At(0.35f);
  EXPECT_EQ(counter->Count(), 0);
  At(0.65f);
  EXPECT_EQ(counter->Count(), -1);
  At(0.95f);
  EXPECT_EQ(counter->Count(), -2);
  Hit();  // -1: nothing shown
  EXPECT_EQ(counter->Count(), -1);
  EXPECT_EQ(Shown(), "x?");
  // Two more hits take the count from -1 to 1, still too low to show. The next one makes it 2, the
  // first count that is written.
  Hit(2);
  EXPECT_EQ(Shown(), "x?");
  Hit();
  EXPECT_EQ(Shown(), "x2");
}

TEST_F(MultiplierTest, TheColourMovesAlongTheScaleByCount) {
  // The long wait keeps the count from falling while the cases run.
  Make(100.0f);
  Step();
  struct Case {
    int hits;
    Colour start, target;
    float fraction;
  };
  int count = 0;
  // Here hits is the total count, not the number to add. With thresholds 5, 10, 15 and 20, a count
  // of 12 lies between the second and third, so the fraction is (12 - 10) / 5 = 0.4. A count
  // exactly on a threshold, 5, starts the next band at 0, and 25, past the last one, stays at 1.
  for (Case c : {Case{2, kDefault, kC1, 0.4f}, Case{5, kC1, kC2, 0.0f}, Case{12, kC2, kC3, 0.4f},
                 Case{17, kC3, kC4, 0.4f}, Case{25, kC3, kC4, 1.0f}}) {
    Hit(c.hits - count);
    count = c.hits;
    const Colour got = counter->GetColorByCount();
    const Colour want = c.start + (c.target - c.start) * c.fraction;
    EXPECT_EQ(counter->ColorStart(), c.start) << c.hits;
    EXPECT_EQ(counter->ColorTarget(), c.target) << c.hits;
    for (float channel : {got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a})
      EXPECT_NEAR(channel, 0.0f, 1e-6f) << c.hits;
    EXPECT_EQ(text->Color, got) << c.hits;
  }
}

TEST_F(MultiplierTest, AfterTheLevelEndsHitsNoLongerReachTheCounter) {
  Make();
  Step();
  Hit(3);
  counter->LevelEnded();
  EXPECT_FALSE(counter->IsShow());
  EXPECT_EQ(counter->Count(), 0);
  // The count is still 0 after these hits, so ending the level cuts the counter off from the
  // signal as well as hiding it.
  Hit(4);
  EXPECT_EQ(counter->Count(), 0);
  Simulate(0.25f);
  EXPECT_FLOAT_EQ(X(), 350.0f);
}

TEST_F(MultiplierTest, StoppedGameTimeHoldsTheFall) {
  Make(0.5f, 0.5f, 1.0f);
  Step();
  Hit(3);
  Time::SetTimeScale(0);
  Simulate(2.0f);
  EXPECT_EQ(Shown(), "x3");
  Time::SetTimeScale(1);
  // The fall is due 0.5 s of game time after the hit and the next one at 1 s, so 0.6 s gives
  // exactly one. Had the stopped 2 s counted, the text would already have changed.
  Simulate(0.6f);
  EXPECT_EQ(Shown(), "x2");
}

TEST_F(MultiplierTest, AScaleWhoseCountsDoNotRiseIsRefusedByName) {
  // A first count of 0 is refused although the rest rise, as are two equal counts and a falling
  // pair.
  for (auto colors : {Scale(0, 5, 10, 15), Scale(5, 5, 10, 15), Scale(5, 10, 20, 15)})
    EXPECT_THROW(colors->CheckCounts(), std::invalid_argument);
  // Inside a running counter the same fault ends up in the log under the field names, and the
  // frame still completes.
  Make(1.0f, 0.5f, 1.0f, Scale(5, 10, 10, 20));
  Step();
  EXPECT_TRUE(LogHas("Count1..Count4 must rise strictly"));
  EXPECT_FLOAT_EQ(X(), 350.0f);  // out of view all the same
  EXPECT_NO_THROW(Scale(1, 2, 3, 4)->CheckCounts());
}
