#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "enemies/WaveKit.h"
#include "support/RuntimeFixture.h"
#include "tools/FrostTool.h"

namespace {
LevelParrams Row(float cooldown) {
  LevelParrams p;
  p.LevelMax = 100;
  p.Cooldown = cooldown;
  p.PointsToWin = 1000;
  return p;
}

// The wave's pieces with their freeze controller at the origin (default freeze: 1.5 s to a
// standstill, thaw from 4 s on, 0.5 s apart). Frost bombs are stood in for by raising OnFrosted.
class FrostTest : public RuntimeFixture {
 protected:
  void Make(float cooldown = 100.0f) {
    kit = std::make_unique<WaveKit>(runtime, Row(cooldown), std::vector<Bounds>{Bounds({-5, 0, 30}, {5, 2, 40})});
    tpl = unit_kit::UnitTemplate(runtime, "Unit", 2, false);
    Step();
  }
  Enemy* Unit(const std::string& name, Vec3 at) {
    Enemy* e = unit_kit::Spawn(runtime, *tpl, at);
    e->Object()->SetName(name);
    units.push_back(e);
    return e;
  }
  static bool Frozen(Enemy* e) { return unit_kit::Look(e)->GetBlendShapeWeight(0) == 0.0f; }
  static bool Normal(Enemy* e) { return e->Agent()->Speed == e->NormalSpeed(); }
  float Now() const { return runtime.TimeSinceStart(); }

  // Steps `seconds`, recording when each frozen unit is back to normal, by name, in thaw order.
  void Watch(float seconds) {
    const float end = Now() + seconds;
    while (Now() < end) {
      Step();
      for (Enemy* e : units) {
        bool& f = wasFrozen[e];
        if (Frozen(e)) f = true;
        if (f && Normal(e) && !thawed.count(e->Object()->Name())) {
          thawed.insert(e->Object()->Name());
          thaws.push_back({e->Object()->Name(), Now() - frostAt});
        }
      }
    }
  }
  void Frost() {
    frostAt = Now();
    FrostTool::OnFrosted.Raise();
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (auto& t : thaws) out.push_back(t.name);
    return out;
  }

  struct Thaw {
    std::string name;
    float at;
  };
  std::unique_ptr<WaveKit> kit;
  Enemy* tpl = nullptr;
  std::vector<Enemy*> units;
  std::map<Enemy*, bool> wasFrozen;
  std::set<std::string> thawed;
  std::vector<Thaw> thaws;
  float frostAt = 0;
};
}  // namespace

TEST_F(FrostTest, AllFreezeAtOnceAndThawNearestFirstAGapApartFromFourSecondsOn) {
  Make();
  Unit("at3", {0, 0, 3});
  Unit("at1", {-1, 0, 0});
  Unit("at2", {0, 2, 0});
  Enemy* pooled = Unit("pooled", {0, 0, 0.5f});
  pooled->Object()->SetActive(false);
  Step();
  Frost();
  Watch(1.6f);
  for (Enemy* e : units)
    if (e != pooled) {
      EXPECT_TRUE(Frozen(e)) << e->Object()->Name();
      EXPECT_EQ(e->Agent()->Speed, 0.0f);
    }
  EXPECT_FALSE(Frozen(pooled)) << "units waiting in a pool are not frozen";
  Watch(2.3f);
  EXPECT_TRUE(thaws.empty()) << "still frozen just before 4 s";
  Watch(1.5f);
  ASSERT_EQ(Order(), (std::vector<std::string>{"at1", "at2", "at3"}));
  EXPECT_NEAR(thaws[0].at, 4.0f, 0.03f);
  EXPECT_NEAR(thaws[1].at, 4.5f, 0.03f);
  EXPECT_NEAR(thaws[2].at, 5.0f, 0.03f);
  EXPECT_NE(units[1]->UnfrostEffect(), nullptr) << "the thaw played its effect";
}

// Killed during the wait, the unit is not among those the thaw finds; killed during the sweep
// before its turn, the sweep passes it over. Either way the next unit thaws in its place.
namespace {
class FrostKillTest : public FrostTest, public ::testing::WithParamInterface<float> {};
}  // namespace

TEST_P(FrostKillTest, AUnitKilledWhileFrozenIsSkippedWithoutAGap) {
  Make();
  Unit("at3", {0, 0, 3});
  Unit("at1", {-1, 0, 0});
  Enemy* dying = Unit("at2", {0, 2, 0});
  Step();
  Frost();
  Watch(GetParam());
  dying->Dead();
  dying->Object()->SetActive(false);  // back to its pool
  Watch(5.2f - GetParam());
  ASSERT_EQ(Order(), (std::vector<std::string>{"at1", "at3"}));
  EXPECT_NEAR(thaws[0].at, 4.0f, 0.03f);
  EXPECT_NEAR(thaws[1].at, 4.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(DuringTheWaitOrTheSweep, FrostKillTest, ::testing::Values(2.0f, 4.2f));

TEST_F(FrostTest, UnitsAtEqualDistancesThawInTheOrderOfTheSortersExchangePasses) {
  Make();
  // Found in creation order A, C, B; the exchange passes put B first and then leave C before A,
  // where a stable sort would keep A before C.
  Unit("A", {5, 0, 0});
  Unit("C", {0, 0, 5});
  Unit("B", {2, 0, 0});
  Step();
  Frost();
  Watch(5.2f);
  ASSERT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_NEAR(thaws[1].at, 4.5f, 0.03f);
  EXPECT_NEAR(thaws[2].at, 5.0f, 0.03f);
}

TEST_F(FrostTest, ASecondBombDuringTheWaitStartsTheWaitAfresh) {
  Make();
  Unit("at1", {1, 0, 0});
  Unit("at2", {2, 0, 0});
  Step();
  Frost();
  const float first = frostAt;
  Watch(3.0f);
  Frost();
  Watch(1.5f);
  EXPECT_TRUE(thaws.empty()) << "nobody thaws 4 s after the first bomb";
  Watch(3.0f);
  ASSERT_EQ(Order(), (std::vector<std::string>{"at1", "at2"}));
  EXPECT_NEAR(frostAt + thaws[0].at - first, 7.0f, 0.03f);
}

TEST_F(FrostTest, TheSpawnerPausesForTheFreezeThenSpawnsAtOnceAndKeepsItsCooldown) {
  Make(5.0f);
  kit->frostSettup->FrostDuration = 3;
  const float start = Now();
  kit->spawner->StartSpawn();
  ASSERT_EQ(kit->Live().size(), 1u);
  auto liveAt = [&](float t) {
    Simulate(start + t - Now());
    return kit->Live().size();
  };
  EXPECT_EQ(liveAt(2.5f), 1u);
  Frost();
  EXPECT_EQ(liveAt(5.0f), 1u) << "no spawn when the cooldown would have ended";
  EXPECT_TRUE(Frozen(kit->Live()[0])) << "the freeze also froze the unit on the field";
  EXPECT_EQ(liveAt(5.45f), 1u);
  EXPECT_EQ(liveAt(5.6f), 2u) << "one spawn as the freeze ends";
  EXPECT_EQ(liveAt(10.4f), 2u);
  for (Enemy* e : kit->Live()) EXPECT_TRUE(Normal(e)) << "the thaw sweep took in the new unit too";
  EXPECT_EQ(liveAt(10.6f), 3u) << "the next one a cooldown later";
}

TEST_F(FrostTest, AtTheWaveEndAPendingThawNeverBeginsAndSpawningStaysStopped) {
  Make(2.0f);
  kit->spawner->StartSpawn();
  Step();
  Frost();
  Watch(1.0f);
  kit->spawner->GameEnd();
  Watch(6.0f);
  EXPECT_TRUE(thaws.empty());
  ASSERT_EQ(kit->Live().size(), 1u);
  EXPECT_TRUE(Frozen(kit->Live()[0]));
  Frost();  // the spawner no longer listens: still no spawn
  Simulate(5.0f);
  EXPECT_EQ(kit->Live().size(), 1u);
}

TEST_F(FrostTest, WithNoEnemyOnTheFieldTheSpawnerStillPauses) {
  Make(1.0f);
  kit->spawner->StartSpawn();
  Enemy* first = kit->Live()[0];
  first->Dead();  // the spawner returns it to its pool
  ASSERT_TRUE(kit->Live().empty());
  Frost();
  Simulate(3.9f);
  EXPECT_TRUE(kit->Live().empty());
  Simulate(0.2f);
  EXPECT_EQ(kit->Live().size(), 1u);
}

TEST_F(FrostTest, ASecondBombDuringAThawSweepLetsThatSweepRunOn) {
  Make();
  Enemy* at1 = Unit("at1", {1, 0, 0});
  Enemy* at2 = Unit("at2", {2, 0, 0});
  Enemy* at3 = Unit("at3", {3, 0, 0});
  Step();
  Frost();
  const float first = frostAt;
  Simulate(4.25f);
  ASSERT_NE(at1->UnfrostEffect(), nullptr) << "the first sweep has begun";
  ASSERT_EQ(at2->UnfrostEffect(), nullptr);
  Frost();
  Simulate(first + 4.55f - Now());
  EXPECT_NE(at2->UnfrostEffect(), nullptr) << "the first sweep goes on, one gap later";
  EXPECT_EQ(at3->UnfrostEffect(), nullptr);
  Simulate(first + 5.05f - Now());
  EXPECT_NE(at3->UnfrostEffect(), nullptr);
  // The second bomb's freeze holds them now; its own sweep follows its own wait.
  Simulate(first + 8.2f - Now());
  for (Enemy* e : {at1, at2, at3}) EXPECT_TRUE(Frozen(e)) << e->Object()->Name();
  Simulate(0.1f);
  EXPECT_TRUE(Normal(at1));
}
