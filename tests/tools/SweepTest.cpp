/*
 * Checks the sweep that kills live units one by one, nearest first, and the sort that sets its
 * order. Units spawned from a shared template log their name and time as they die, and the fixture
 * logs when the sweep reports that all are killed. Most tests call KillOthers, simulate and
 * compare these logs. The sort is also called directly, because the order among equal distances
 * depends on how it swaps elements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/UnitKit.h"
#include "support/RuntimeFixture.h"
#include "tools/BoobleSort.h"
#include "tools/GradientKilling.h"

namespace {
class SweepTest : public RuntimeFixture {
 protected:
  SweepTest() {
    tpl = unit_kit::UnitTemplate(runtime, "Unit", 1, false);
    SceneObject* o = runtime.CreateObject("Sweep");
    sorter = o->AddComponent<BoobleSort>();
    sweep = o->AddComponent<GradientKilling>();
    sweep->BoobleSort = sorter;
    sweep->OnAllKilled.SubscribeCallback({}, this, [this] { allKilledAt.push_back(Now()); });
  }
  Enemy* Unit(const std::string& name, Vec3 at) {
    Enemy* e = unit_kit::Spawn(runtime, *tpl, at);
    e->Object()->SetName(name);
    // Name and time are copied at the moment of death, so the log does not depend on the unit
    // still existing later.
    e->OnDead.SubscribeCallback({}, this, [this](Enemy* d) { deaths.push_back({d->Object()->Name(), Now()}); });
    return e;
  }
  float Now() const { return runtime.TimeSinceStart(); }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (auto& d : deaths) out.push_back(d.name);
    return out;
  }

  struct Death {
    std::string name;
    float at;
  };
  Enemy* tpl;
  BoobleSort* sorter;
  GradientKilling* sweep;
  std::vector<Death> deaths;
  std::vector<float> allKilledAt;
};
}  // namespace

TEST_F(SweepTest, KillsNearestFirstDelayApartAndReportsOneDelayAfterTheLast) {
  Unit("at5", {5, 0, 0});
  Unit("at2", {0, 0, 2});
  Unit("at9", {-9, 0, 0});
  Step();
  const float start = Now();
  sweep->KillOthers();
  ASSERT_EQ(Order(), (std::vector<std::string>{"at2"}));  // inside the call
  // The checks fall between the kills due at 0, 0.1 and 0.2 s: one death by 0.05 s, two by 0.15 s,
  // three by 0.25 s. The report is due at 0.3 s and must be in by 0.4 s.
  Simulate(0.05f);
  EXPECT_EQ(deaths.size(), 1u);
  Simulate(0.1f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"at2", "at5"}));
  Simulate(0.1f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"at2", "at5", "at9"}));
  EXPECT_TRUE(allKilledAt.empty());
  Simulate(0.15f);
  ASSERT_EQ(allKilledAt.size(), 1u);
  EXPECT_NEAR(deaths[1].at - start, 0.1f, 0.02f);
  EXPECT_NEAR(deaths[2].at - start, 0.2f, 0.02f);
  EXPECT_NEAR(allKilledAt[0] - start, 0.3f, 0.04f);
}

TEST_F(SweepTest, PooledUnitsWaitingInactiveAreLeftAlone) {
  Unit("live", {1, 0, 0});
  // Also 1 away from the origin, like the live unit, so distance cannot be the reason it is
  // spared.
  Unit("pooled", {0, 0, 1})->Object()->SetActive(false);
  sweep->KillOthers();
  Simulate(0.3f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"live"}));
}

TEST_F(SweepTest, AnEmptyFieldReportsAllKilledInsideKillOthers) {
  sweep->KillOthers();
  EXPECT_EQ(allKilledAt.size(), 1u);
  EXPECT_TRUE(sweep->Enemies().empty());
}

// Equal distances follow the exchange passes, not the search order.
TEST_F(SweepTest, EqualDistancesTakeTheOrderOfTheExchangePasses) {
  struct Case {
    std::vector<std::pair<std::string, Vec3>> found;
    std::vector<std::string> killed;
  };
  // In the first case B changes places directly with A, across C, which gives B, C, A; swapping
  // neighbours only would end in B, A, C. In the second case A and B stand side by side, so A
  // stays ahead of C.
  const std::vector<Case> cases = {
      {{{"A", {5, 0, 0}}, {"C", {0, 0, 5}}, {"B", {2, 0, 0}}}, {"B", "C", "A"}},
      {{{"A", {5, 0, 0}}, {"B", {2, 0, 0}}, {"C", {0, 0, 5}}}, {"B", "A", "C"}},
  };
  for (const Case& c : cases) {
    std::vector<Enemy*> units;
    for (auto& [name, at] : c.found) units.push_back(Unit(name, at));
    sorter->BubbleSort(units, Vec3::Zero());
    std::vector<std::string> order;
    for (Enemy* e : units) order.push_back(e->Object()->Name());
    EXPECT_EQ(order, c.killed);
    for (Enemy* e : units) runtime.Destroy(e->Object());
    Step();
  }
}

TEST_F(SweepTest, TheSweepKillsInSortedOrderFromItsOwnPosition) {
  // Measured from the origin the order would be A at 5, B at 8 and C at about 11.2. Only distances
  // taken from the sweep's own place put B first and leave A and C tied.
  sweep->Object()->SetPosition({10, 0, 0});
  Unit("A", {5, 0, 0});   // 5 away
  Unit("C", {10, 0, 5});  // 5 away
  Unit("B", {8, 0, 0});   // 2 away
  sweep->KillOthers();
  Simulate(0.35f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(allKilledAt.size(), 1u);
}

TEST_F(SweepTest, SortingNothingOrOneLeavesTheArrayAlone) {
  std::vector<Enemy*> none;
  sorter->BubbleSort(none, Vec3::Zero());
  EXPECT_TRUE(none.empty());
  std::vector<Enemy*> one{Unit("solo", {3, 0, 0})};
  Enemy* const before = one[0];
  sorter->BubbleSort(one, Vec3::Zero());
  EXPECT_EQ(one, std::vector<Enemy*>{before});
}
