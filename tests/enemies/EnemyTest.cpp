/*
 * Takes live enemies through hits, deaths, freezes, thaws and reuse, and checks what shows on the
 * unit, its bar and its agent. Units come from templates built in code by UnitKit; the fixture
 * spawns one, listens for its death and calls Initial, which hands it the keep and the canvas.
 * Hits are counted through the static Enemy::OnHit, deaths through the unit's own OnDead. No pool
 * exists here: a second Initial on the same unit plays the part of taking it out of one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/UnitKit.h"
#include "support/RuntimeFixture.h"

using unit_kit::Driver;
using unit_kit::EffectPoint;
using unit_kit::Look;
using unit_kit::BarPanel;

namespace {
class EnemyTest : public RuntimeFixture {
 protected:
  EnemyTest() {
    // The event is static and outlives the test, so the subscription is keyed by this and
    // withdrawn in the destructor; left behind, its lambda would write to a destroyed fixture.
    Enemy::OnHit.SubscribeCallback({}, this, [this] { ++hits; });
    SceneObject* keep = runtime.CreateObject("Keep");
    keep->SetPosition({0, 1, -20});
    target = keep->AddComponent<BoxCollider>();
    // Centred at (0, 1, -20), the box spans x -5 to 5, y 0 to 2 and z -21 to -19, so units coming
    // from +z meet it at z = -19.
    target->SetSize({10, 2, 2});
    target->SetIsTrigger(true);
    target->Nav = NavRole::Ignore;
    canvas = runtime.CreateObject("Canvas");
  }
  ~EnemyTest() override { Enemy::OnHit.UnsubscribeCallback(this); }

  // Builds a fresh template per call, so two units of the same size share nothing through it.
  // OnDead is subscribed on the copy, once; a later Initial keeps it, and dead then gathers the
  // deaths of several lives.
  Enemy* Live(int hp, bool bar, Vec3 at = {0, 0, 10}) {
    Enemy* e = unit_kit::Spawn(runtime, *unit_kit::UnitTemplate(runtime, "Unit" + std::to_string(hp), hp, bar), at);
    e->OnDead.SubscribeCallback({}, this, [this](Enemy* d) { dead.push_back(d); });
    e->Initial(target, canvas);
    return e;
  }
  float Emission(Enemy* e) const { return e->MainMaterial()->GetColor("_Emission").r; }
  float RunSpeed(Enemy* e) const { return e->Object()->GetComponent<Animator>()->GetFloat("RunSpeed"); }
  // The weight runs against its name: 100 is a unit at full speed, 0 one frozen solid.
  float Frost(Enemy* e) const { return Look(e)->GetBlendShapeWeight(0); }

  BoxCollider* target;
  SceneObject* canvas;
  int hits = 0;
  std::vector<Enemy*> dead;
};
}  // namespace

TEST_F(EnemyTest, ABigUnitTakesThreeHitsWithBarEffectAndFlashAndDiesOnce) {
  Enemy* e = Live(3, true);
  EXPECT_EQ(e->EnemyType(), 3);
  HitPointBar* bar = e->HpBar();
  ASSERT_NE(bar, nullptr);
  // The id is kept because the bar is destroyed with the unit, and its pointer may not be used
  // after that.
  const ObjectId barId = bar->Object()->Id();
  EXPECT_EQ(bar->Object()->Parent(), canvas);
  EXPECT_EQ(bar->MaxPoints(), 3);
  EXPECT_EQ(bar->Target(), EffectPoint(e));

  e->TakeDamage();
  EXPECT_TRUE(BarPanel(bar)->ActiveSelf()) << "a hit shows the bar";
  EXPECT_EQ(bar->AlighmentTarget(), 600.0f) << "at the level of two points out of three";
  e->TakeDamage();
  EXPECT_EQ(bar->AlighmentTarget(), 1250.0f);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(e->HitPoints(), 1);
  EXPECT_TRUE(dead.empty());
  ParticleEffect* impact = e->ImpactEffect();
  ASSERT_NE(impact, nullptr);
  EXPECT_EQ(impact->Object()->Parent(), e->Object());
  EXPECT_TRUE(impact->Object()->Position() == EffectPoint(e)->Position());

  e->TakeDamage();
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(dead, std::vector<Enemy*>{e});
  EXPECT_EQ(e->HpBar(), nullptr);
  EXPECT_EQ(e->ImpactEffect(), impact);  // made once, reused
  // The unit lets go of its bar at once, but the object's removal is checked after a frame has
  // passed.
  Step();
  EXPECT_FALSE(ObjectTable::IsAlive(barId));  // the bar went with the unit's death
}

TEST_F(EnemyTest, ASmallUnitWithoutBarDiesAtOneHitWithNoEffectOrFlash) {
  Enemy* e = Live(1, false);
  e->TakeDamage();
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(dead.size(), 1u);
  EXPECT_EQ(e->ImpactEffect(), nullptr);
  Simulate(0.05f);
  EXPECT_EQ(Emission(e), 0.0f);
}

TEST_F(EnemyTest, TheFlashRisesToOneAndFallsBackOnThisUnitsOwnMaterial) {
  Enemy* e = Live(3, true);
  Enemy* other = Live(3, true);
  ASSERT_NE(e->MainMaterial(), other->MainMaterial());
  e->TakeDamage();
  float peak = 0;
  // Samples after every step, since the peak is brief and a single reading could miss it.
  for (int i = 0; i < 9; ++i) {
    Step();
    peak = std::max(peak, Emission(e));
  }
  EXPECT_GT(peak, 0.9f);
  EXPECT_EQ(Emission(other), 0.0f);
  Simulate(0.2f);
  EXPECT_NEAR(Emission(e), 0.0f, 1e-4f);
}

TEST_F(EnemyTest, AKillDuringAFreezeStopsItAndTheNextInitialRestoresTheUnit) {
  Enemy* e = Live(2, true);
  const float normal = e->NormalSpeed();
  e->Frosting(2);
  Simulate(1.0f);
  const float v = Frost(e);
  EXPECT_GT(v, 0.0f);
  EXPECT_LT(v, 100.0f);
  // Speed and animation follow the same weight: with the template's speed of 4, a weight of 50
  // would give a speed of 2 and a RunSpeed of 0.5.
  EXPECT_NEAR(e->Agent()->Speed, normal * v / 100.0f, 1e-3f);
  EXPECT_NEAR(RunSpeed(e), v / 100.0f, 1e-3f);

  e->Dead();
  EXPECT_FALSE(e->FrostTween().IsActive());
  Simulate(1.0f);
  // Exact equality is meant: a tween still running would have moved the weight during that second.
  EXPECT_EQ(Frost(e), v);  // the tween no longer moves it

  e->Initial(target, canvas);
  EXPECT_EQ(Frost(e), 100.0f);
  EXPECT_EQ(e->Agent()->Speed, normal);
  EXPECT_EQ(RunSpeed(e), 1.0f);
  EXPECT_EQ(e->HitPoints(), 2);
}

TEST_F(EnemyTest, ASecondFreezeEndsTheFirstsTweenSoNoOlderFreezeStopsTheUnitInItsNextLifeFromThePool) {
  Enemy* e = Live(2, true);
  const float normal = e->NormalSpeed();
  e->Frosting(2);
  Simulate(0.5f);
  // On a clock from the first freeze, that one would end at 2.0 s. Death comes at 0.7 s and the
  // last simulation reaches 2.2 s, so a surviving end callback would show.
  e->Frosting(2);
  Simulate(0.2f);
  e->Dead();
  e->Initial(target, canvas);
  // The first freeze would still have 1.3 s to run; nothing may slow the unit's new life.
  Simulate(1.5f);
  EXPECT_EQ(Frost(e), 100.0f);
  EXPECT_EQ(e->Agent()->Speed, normal);
  EXPECT_EQ(RunSpeed(e), 1.0f);
}

TEST_F(EnemyTest, AFinishedFreezeLeavesTheUnitStillUntilItThaws) {
  Enemy* e = Live(1, false);
  e->Frosting(0.5f);
  Simulate(0.7f);
  EXPECT_EQ(Frost(e), 0.0f);
  EXPECT_EQ(e->Agent()->Speed, 0.0f);
  // The unit stands still through its zero speed, not through the agent's stop flag, so thawing
  // has to give the speed back.
  EXPECT_FALSE(e->Agent()->IsStopped);
  e->Unfrosting();
  EXPECT_EQ(e->Agent()->Speed, e->NormalSpeed());
  ParticleEffect* thaw = e->UnfrostEffect();
  ASSERT_NE(thaw, nullptr);
  EXPECT_TRUE(thaw->IsPlaying());
  e->Unfrosting();
  EXPECT_EQ(e->UnfrostEffect(), thaw);
}

TEST_F(EnemyTest, InitialFacesTheUnitAroundAndWalksItToTheNearestPointOfTheKeep) {
  // The floor covers z -30 to 20, which holds both the start at z = 10 and the keep. It is built
  // before the unit gets its destination.
  unit_kit::Floor(runtime, 30, 50, {0, 0, -5});
  Enemy* e = Live(1, false, {3, 0, 10});
  // x = 3 lies within the keep's width and is kept, y is the box's bottom, and z is its near face.
  EXPECT_TRUE(e->TargetPosition() == Vec3(3, 0, -19));
  EXPECT_NEAR(Quat::Angle(e->Object()->Rotation(), Quat::Euler(0, 180, 0)), 0.0f, 0.5f);
  EXPECT_TRUE(e->Agent()->Destination() == e->TargetPosition());
  EXPECT_EQ(Driver(e)->RunType(), "Run");
  Simulate(3.0f);
  // Three seconds at speed 4 would lead from z = 10 to about -2; the bound of 2 leaves room for
  // turning and speeding up.
  EXPECT_LT(e->Object()->Position().z, 2.0f);  // about 4 units a second towards -z
}

TEST_F(EnemyTest, TheRunTriggerFollowsTheUnitType) {
  Enemy* e = Live(1, false);
  EnemyAnimator& a = *Driver(e);
  // The low types come after the big ones to show that the trigger also goes back. Types above 3
  // run as big, and 0 runs as the small one.
  const std::vector<std::pair<int, std::string>> cases = {{2, "RunMid"}, {3, "RunBig"}, {7, "RunBig"}, {1, "Run"}, {0, "Run"}};
  for (auto& [hp, run] : cases) {
    a.SetBahaviour(hp);
    EXPECT_EQ(a.RunType(), run) << hp;
  }
  // The loop ended on type 0, so the type is set again before Run plays its state.
  a.SetBahaviour(3);
  a.Run();
  EXPECT_EQ(e->Object()->GetComponent<Animator>()->CurrentState(), "RunBig");
}

// OnDead belongs to the lethal hit, not to the life: a listener can hear of the same unit twice
// before the next Initial.
TEST_F(EnemyTest, AUnitAtZeroHitPointsDiesAgainOnTheNextHit) {
  Enemy* e = Live(1, false);
  e->TakeDamage();
  e->TakeDamage();
  EXPECT_EQ(dead.size(), 2u);
  EXPECT_EQ(hits, 2);
}

// A unit that reaches the keep mid-freeze goes back to the pool without dying, so nothing but
// the next Initial can stop its freeze.
TEST_F(EnemyTest, AUnitTakenFromThePoolAgainAfterReachingTheKeepMidFreezeRunsAtFullSpeed) {
  Enemy* e = Live(2, true);
  const float normal = e->NormalSpeed();
  e->Frosting(2);
  Simulate(0.5f);
  // Makes sure the freeze had begun to bite, or the checks below would prove nothing.
  ASSERT_LT(Frost(e), 100.0f);
  e->Initial(target, canvas);  // taken from the pool again
  EXPECT_FALSE(e->FrostTween().IsActive());
  // This reaches 1.5 s of the 2 s freeze, so a tween left alive would still be pulling the weight
  // down.
  Simulate(1.0f);
  EXPECT_EQ(Frost(e), 100.0f);
  EXPECT_EQ(e->Agent()->Speed, normal);
  EXPECT_EQ(RunSpeed(e), 1.0f);
}

// Each hit runs its own rise and fall, neither stored nor killed: overlapping flashes both light
// the body and leave it dark when the later one is over.
TEST_F(EnemyTest, TwoHitsWithinOneFlashBothLightTheBodyAndEndDark) {
  Enemy* e = Live(3, true);
  e->TakeDamage();
  Simulate(0.05f);
  e->TakeDamage();  // halfway up the first flash
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(e->HitPoints(), 1);
  float peak = 0;
  for (int i = 0; i < 9; ++i) {
    Step();
    peak = std::max(peak, Emission(e));
  }
  EXPECT_GT(peak, 0.7f);
  Simulate(0.15f);  // 0.3 s after the second hit: both pairs are over
  EXPECT_NEAR(Emission(e), 0.0f, 1e-4f);
  Simulate(0.5f);
  EXPECT_NEAR(Emission(e), 0.0f, 1e-4f);
}

TEST_F(EnemyTest, AMidUnitKilledByHitsComesBackFromThePoolWithItsFullHitPoints) {
  Enemy* e = Live(2, true);
  e->TakeDamage();
  e->TakeDamage();
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(e->HitPoints(), 0);

  e->Initial(target, canvas);  // as the spawner does with a unit taken from the pool
  EXPECT_EQ(e->HitPoints(), 2);
  e->TakeDamage();
  EXPECT_EQ(dead.size(), 1u);  // one hit of two: still walking
  EXPECT_EQ(e->HitPoints(), 1);
  e->TakeDamage();
  EXPECT_EQ(dead.size(), 2u);
}

TEST_F(EnemyTest, AnArmouredUnitIsHurtOnlyByAShellThatHasBouncedOrByABlast) {
  Enemy* e = Live(2, true);
  // Set on the spawned copy after Initial; the flag is read when a shell hits.
  DeclaredFields(*e).Set("_armoured", true);
  std::vector<Enemy*> glanced;
  Enemy::OnGlance.SubscribeCallback({}, this, [&glanced](Enemy* g) { glanced.push_back(g); });
  e->TakeShellHit(0);  // straight from the launcher: glances off
  EXPECT_EQ(e->HitPoints(), 2);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(glanced, std::vector<Enemy*>{e});
  e->TakeShellHit(1);  // after a bounce: a hit
  EXPECT_EQ(e->HitPoints(), 1);
  EXPECT_EQ(hits, 1);
  e->TakeDamage();  // a barrel's blast
  EXPECT_EQ(dead, std::vector<Enemy*>{e});
  EXPECT_EQ(glanced.size(), 1u);
  // The lambda refers to the local glanced, so it must leave the static event before the test
  // returns.
  Enemy::OnGlance.UnsubscribeCallback(this);

  Enemy* plain = Live(1, false, {5, 0, 10});
  plain->TakeShellHit(0);  // any other unit takes a straight shot
  EXPECT_EQ(dead.back(), plain);
}
