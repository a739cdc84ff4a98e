#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/services/Random.h"
#include "enemies/WaveKit.h"
#include "support/RuntimeFixture.h"

namespace {
// Builds a row from the values the tests vary. PointsToWin is far above what the few kills here
// can score.
LevelParrams Row(float cooldown, bool mid, bool big, int midRate, int bigRate) {
  LevelParrams p;
  p.LevelMax = 100;
  p.Cooldown = cooldown;
  p.UseMidEnemy = mid;
  p.UseHardEnemy = big;
  p.MidEnemyRate = midRate;
  p.HardEnemyRate = bigRate;
  p.PointsToWin = 1000;
  return p;
}

class SpawnerTest : public RuntimeFixture {
 protected:
  void Make(LevelParrams row, std::vector<Bounds> areas = {Bounds({-5, 0, 10}, {5, 2, 20})}) {
    kit = std::make_unique<WaveKit>(runtime, row, areas);
    // Both subscriptions come before the first frame and before StartSpawn, so no event is missed.
    kit->spawner->OnEncreasePoints.SubscribeCallback({}, this, [this](int p) { points.push_back(p); });
    kit->spawner->OnEnemyReachFinish.SubscribeCallback({}, this, [this] { ++reached; });
    Step();  // first frame: the spawner reads the row and the areas
  }
  // Spawns n units, one per cooldown, returning the kinds in spawn order.
  std::vector<std::string> Kinds(int n) {
    // A spawn is noticed by a change in the number of live units, and CurentUnit then names the
    // newest. This needs at most one spawn a frame and no unit leaving meanwhile. The loop has no
    // frame limit, so the spawner must keep going until n units are out.
    std::vector<std::string> kinds;
    kit->spawner->StartSpawn();
    kinds.push_back(kit->spawner->CurentUnit());
    while (static_cast<int>(kinds.size()) < n) {
      const size_t before = kit->Live().size();
      Step();
      if (kit->Live().size() != before) kinds.push_back(kit->spawner->CurentUnit());
    }
    return kinds;
  }

  std::unique_ptr<WaveKit> kit;
  std::vector<int> points;
  int reached = 0;
};
}  // namespace

TEST_F(SpawnerTest, TheFirstUnitSpawnsInsideStartSpawnAndThenOneEveryCooldown) {
  Make(Row(1.0f, false, false, 0, 0));
  kit->spawner->StartSpawn();
  EXPECT_EQ(kit->Live().size(), 1u);
  // At 0.9 s the cooldown of 1 s is still running; at 1.1 s the second unit is out, and at 2.1 s
  // the third.
  Simulate(0.9f);
  EXPECT_EQ(kit->Live().size(), 1u);
  Simulate(0.2f);
  EXPECT_EQ(kit->Live().size(), 2u);
  Simulate(1.0f);
  EXPECT_EQ(kit->Live().size(), 3u);
  kit->spawner->GameEnd();
  Simulate(2.0f);
  EXPECT_EQ(kit->Live().size(), 3u);
}

TEST_F(SpawnerTest, UnitDrawFollowsTheCountDowns) {
  struct Case {
    const char* what;
    LevelParrams row;
    int spawns;
  };
  const std::vector<Case> cases = {
      {"small only", Row(0.02f, false, false, 1, 1), 20},
      {"mid at once", Row(0.02f, true, false, 0, 0), 20},
      {"mid after 3", Row(0.02f, true, false, 3, 0), 30},
      {"mid after 2, big after 4", Row(0.02f, true, true, 2, 4), 40},
  };
  for (const Case& c : cases) {
    // Seeded again for each case, so its draws do not depend on how many the cases before it used.
    Random::InitState(7);
    Make(c.row);
    const std::vector<std::string> kinds = Kinds(c.spawns);
    // Replays the rule: count-downs fall on small units only and reset on their own unit.
    std::vector<std::string> draw{"Small"};
    int midLeft = c.row.MidEnemyRate, bigLeft = c.row.HardEnemyRate;
    for (size_t i = 0; i < kinds.size(); ++i) {
      const std::string& k = kinds[i];
      // The exact kind is left to chance. What is required is that it was in the draw at that
      // moment, as the model has it.
      ASSERT_NE(std::find(draw.begin(), draw.end(), k), draw.end()) << c.what << " spawn " << i << ": " << k;
      if (k == "Small") {
        // Both counts fall on each small unit, even for a kind that is switched off or already in
        // the draw. They can go below zero, and the spawner's counts are compared with them
        // afterwards.
        --midLeft, --bigLeft;
        // The search keeps a kind from entering twice, which would double its chance. Mid is
        // tested before Big, so Mid stands first when both fall due on the same unit.
        if (c.row.UseMidEnemy && midLeft <= 0 && std::find(draw.begin(), draw.end(), "Mid") == draw.end())
          draw.push_back("Mid");
        if (c.row.UseHardEnemy && bigLeft <= 0 && std::find(draw.begin(), draw.end(), "Big") == draw.end())
          draw.push_back("Big");
      } else if (k == "Mid") {
        // A drawn kind leaves the draw and gets its full count again. Even with a rate of 0 it
        // needs one more small unit to return, so two Mids never come in a row.
        draw.erase(std::find(draw.begin(), draw.end(), "Mid"));
        midLeft = c.row.MidEnemyRate;
      } else {
        draw.erase(std::find(draw.begin(), draw.end(), "Big"));
        bigLeft = c.row.HardEnemyRate;
      }
    }
    EXPECT_EQ(kit->spawner->EnemyTypes(), draw) << c.what;
    EXPECT_EQ(kit->spawner->MidEnemyRate(), midLeft) << c.what;
    EXPECT_EQ(kit->spawner->BigEnemyRate(), bigLeft) << c.what;
    const auto count = [&](const char* k) { return std::count(kinds.begin(), kinds.end(), k); };
    EXPECT_EQ(count("Mid") > 0, c.row.UseMidEnemy) << c.what;
    EXPECT_EQ(count("Big") > 0, c.row.UseHardEnemy) << c.what;
    kit->spawner->GameEnd();
    // Clears the scene so that the next case starts with no units of this one; the step lets the
    // destruction take place.
    for (SceneObject* r : runtime.Roots()) runtime.Destroy(r);
    Step();
    points.clear();
  }
}

TEST_F(SpawnerTest, TheWorkedExampleSpawnsThreeSmallUnitsBeforeMidJoinsTheDraw) {
  Make(Row(0.02f, true, false, 3, 0));
  // No seed is needed: until the count reaches 0 the draw holds Small alone, so these three kinds
  // are certain.
  const std::vector<std::string> kinds = Kinds(3);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Small", "Small", "Small"}));
  EXPECT_EQ(kit->spawner->EnemyTypes(), (std::vector<std::string>{"Small", "Mid"}));
}

TEST_F(SpawnerTest, SpawnPointsAreDrawnUnitAreaXZInThatOrderAtHeightZero) {
  // The second area lies between heights 3 and 6, so a unit at height 0 shows that the area's
  // height is ignored.
  const std::vector<Bounds> areas = {Bounds({-5, 0, 10}, {5, 2, 20}), Bounds({20, 3, 0}, {30, 6, 4})};
  Random::InitState(11);
  Make(Row(0.02f, false, false, 1, 1), areas);
  std::vector<Vec3> expected;
  Random::InitState(99);
  for (int i = 0; i < 12; ++i) {
    // Repeats the spawner's calls one for one, so that both read the random stream alike. The
    // upper bound of the whole-number Range is included: Range(0, 1) picks either of the two
    // areas.
    Random::Range(0, 0);  // the unit index (one kind in the draw)
    const Bounds& b = areas[Random::Range(0, 1)];
    const float x = Random::Range(b.Min.x, b.Max.x);
    const float z = Random::Range(b.Min.z, b.Max.z);
    expected.push_back({x, 0, z});
  }
  // Back to the same seed, so the spawner meets the numbers just used for the prediction. Nothing
  // else may draw between here and the spawns.
  Random::InitState(99);
  std::vector<Vec3> got;
  kit->spawner->StartSpawn();
  got.push_back(kit->Live().back()->Object()->Position());
  for (int guard = 0; got.size() < expected.size() && guard < 200; ++guard) {
    const size_t before = kit->Live().size();
    Step();
    if (kit->Live().size() != before) got.push_back(kit->Live().back()->Object()->Position());
  }
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(got[i] == expected[i]) << i;
    EXPECT_EQ(got[i].y, 0.0f);
  }
}

TEST_F(SpawnerTest, KillsScoreTheirTypeUntilGameEndAndAlwaysGoBackToThePool) {
  Make(Row(0.02f, true, true, 0, 0));
  Kinds(6);
  std::vector<Enemy*> live = kit->Live();
  ASSERT_GE(live.size(), 2u);
  Enemy* first = live[0];
  first->Dead();
  EXPECT_FALSE(first->Object()->ActiveSelf());
  // The event carries the unit's type as its points, so the expected score is read from the unit
  // itself.
  EXPECT_EQ(points, std::vector<int>{first->EnemyType()});
  kit->spawner->GameEnd();
  Enemy* second = kit->Live()[0];
  // After GameEnd a kill still sends the unit back to the pool, but the list of points keeps its
  // single entry.
  second->Dead();
  EXPECT_FALSE(second->Object()->ActiveSelf());
  EXPECT_EQ(points.size(), 1u);
}

TEST_F(SpawnerTest, AUnitAtTheKeepGoesBackWithoutDyingAndCountsAlsoAfterGameEnd) {
  Make(Row(0.02f, false, false, 0, 0));
  Kinds(2);
  std::vector<Enemy*> live = kit->Live();
  int deaths = 0;
  // Counts deaths on the units themselves, to show that reaching the keep takes a unit away
  // without raising OnDead.
  for (Enemy* e : live) e->OnDead.SubscribeCallback({}, this, [&deaths](Enemy*) { ++deaths; });
  kit->keepTrigger->OnTrigger.Raise(live[0]);
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(live[0]->Object()->ActiveSelf());
  kit->spawner->GameEnd();
  kit->keepTrigger->OnTrigger.Raise(live[1]);
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(deaths, 0);
  EXPECT_TRUE(points.empty());
  // No longer the spawner's: a later death is not scored or returned again.
  live[1]->Object()->SetActive(true);
  // Switched on and killed by hand, outside the spawner. Had the spawner kept listening to the
  // unit, it would react to this death.
  live[1]->Dead();
  EXPECT_TRUE(points.empty());
}

TEST_F(SpawnerTest, AUnitThatReachedTheKeepScoresOnceWhenThePoolHandsItOutAgainAndItDies) {
  Make(Row(0.02f, false, false, 0, 0));
  kit->spawner->StartSpawn();
  ASSERT_EQ(kit->Live().size(), 1u);
  Enemy* unit = kit->Live()[0];
  kit->keepTrigger->OnTrigger.Raise(unit);
  ASSERT_FALSE(unit->Object()->ActiveSelf());
  // One unit a frame: the pool's queue brings this one round again within a few frames.
  for (int f = 0; f < 20 && !unit->Object()->ActiveSelf(); ++f) Step();
  ASSERT_TRUE(unit->Object()->ActiveSelf());
  ASSERT_TRUE(points.empty());

  unit->Dead();
  // Exactly one entry: a subscription left over from the unit's first outing would score the same
  // death twice.
  EXPECT_EQ(points, std::vector<int>{1});
  EXPECT_FALSE(unit->Object()->ActiveSelf());
}

TEST_F(SpawnerTest, ASweepAtTheWinScoresOnlyItsFirstKill) {
  Make(Row(0.02f, false, false, 0, 0));
  Kinds(3);
  kit->sweep->KillOthers();
  // Called directly after the sweep starts, as at a win. The first kill has scored its 1 by then;
  // the others fall during the next half second and add nothing.
  kit->spawner->GameEnd();
  Simulate(0.5f);
  EXPECT_EQ(points, std::vector<int>{1});
  EXPECT_TRUE(kit->Live().empty());
}

// StartSpawn called before the spawner's first-frame start (by another component's start) reads the level first.
TEST_F(SpawnerTest, StartSpawnBeforeTheFirstFrameReadsTheLevelFirst) {
  // Built here instead of through Make, because Make steps a frame and the spawner would then have
  // read its level already.
  kit = std::make_unique<WaveKit>(runtime, Row(1.0f, false, false, 0, 0), std::vector<Bounds>{Bounds({-5, 0, 10}, {5, 2, 20})});
  kit->spawner->StartSpawn();
  ASSERT_EQ(kit->Live().size(), 1u);
  const Vec3 p = kit->Live()[0]->Object()->Position();
  EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.z >= 10 && p.z <= 20 && p.y == 0.0f);
  Step();
  EXPECT_EQ(kit->spawner->SpawnBounds().size(), 1u);  // read once
}

// A unit name that no pool holds fails the spawn that draws it: spawning ends there, and the
// spawner says so.
TEST_F(SpawnerTest, AUnitNameWithNoPoolEndsSpawning) {
  // Mid joins the draw at once and leaves it only when drawn: sooner or later a spawn draws it.
  Random::InitState(7);
  Make(Row(0.1f, true, false, 0, 0));
  DeclaredFields(*kit->spawner).Set("_mid", "Ghost");
  // The first unit is drawn from Small alone, so this call succeeds and spawning is still on. The
  // failure comes in a later frame.
  kit->spawner->StartSpawn();
  ASSERT_TRUE(kit->spawner->IsSpawning());
  Simulate(5.0f);
  // Exactly one failure line in 5 s, although the cooldown is 0.1 s: the routine ends at the first
  // failed spawn and does not try again.
  EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                          [](const std::string& l) { return l.find("Failure in EnemyManager routine") == 0; }),
            1);
  EXPECT_TRUE(LogHas("Такого пула ты не создавал!"));
  EXPECT_FALSE(kit->spawner->IsSpawning());
  const size_t out = kit->Live().size();
  EXPECT_GE(out, 1u);
  Simulate(1.0f);
  EXPECT_EQ(kit->Live().size(), out) << "nothing spawns any more";
}

// Worked out by hand from the row: big's count-down (1) runs out on the first small unit, mid's
// (2) on the second, so big joins the draw before mid. The first draw is from "Small" alone.
TEST_F(SpawnerTest, WhenBigsCountDownEndsFirstItJoinsTheDrawBeforeMid) {
  Random::InitState(3);
  Make(Row(0.02f, true, true, 2, 1));
  const std::vector<std::string> first = Kinds(1);
  ASSERT_EQ(first, std::vector<std::string>{"Small"});
  EXPECT_EQ(kit->spawner->EnemyTypes(), (std::vector<std::string>{"Small", "Big"}));
  // After one small unit mid's count is 2 - 1 = 1 and big's is 1 - 1 = 0, which is what lets Big
  // in.
  EXPECT_EQ(kit->spawner->MidEnemyRate(), 1);
  EXPECT_EQ(kit->spawner->BigEnemyRate(), 0);
  // The second unit is Small or Big; each leaves its own hand-worked draw behind.
  const size_t before = kit->Live().size();
  while (kit->Live().size() == before) Step();
  // A second small unit takes mid to 0, so Mid joins behind Big. Big's count goes on to -1,
  // although Big is already in the draw.
  if (kit->spawner->CurentUnit() == "Small") {
    EXPECT_EQ(kit->spawner->EnemyTypes(), (std::vector<std::string>{"Small", "Big", "Mid"}));
    EXPECT_EQ(kit->spawner->MidEnemyRate(), 0);
    EXPECT_EQ(kit->spawner->BigEnemyRate(), -1);
  } else {
    ASSERT_EQ(kit->spawner->CurentUnit(), "Big");
    // Big leaves the draw and its count returns to 1. Mid's count stays at 1, since a big unit
    // does not lower it.
    EXPECT_EQ(kit->spawner->EnemyTypes(), (std::vector<std::string>{"Small"}));
    EXPECT_EQ(kit->spawner->MidEnemyRate(), 1);
    EXPECT_EQ(kit->spawner->BigEnemyRate(), 1);
  }
  kit->spawner->GameEnd();
}

namespace {
// A row whose extra kind is a unit template made in code, named `name`.
LevelParrams WithExtra(LevelParrams row, Runtime& rt, const std::string& name, int rate, int points = 0, int keepDamage = 1) {
  Enemy* tpl = unit_kit::UnitTemplate(rt, name, 1, false);
  DeclaredFields(*tpl).Set("_points", points).Set("_keepDamage", keepDamage);
  ExtraKind extra;
  extra.Kind.Name = name;
  extra.Kind.Template = tpl->Object();
  extra.Rate = rate;
  row.ExtraKinds.push_back(extra);
  return row;
}
}  // namespace

TEST_F(SpawnerTest, ExtraKindsJoinTheDrawByTheirOwnCountDownsAfterMidAndBig) {
  Random::InitState(11);
  Make(WithExtra(WithExtra(Row(0.02f, true, false, 2, 0), runtime, "Runner", 2), runtime, "Tank", 5));
  const std::vector<std::string> kinds = Kinds(60);
  // The mid rule, replayed, with each extra kind keeping a count-down of its own.
  std::vector<std::string> draw{"Small"};
  int midLeft = 2, runnerLeft = 2, tankLeft = 5;
  auto has = [&](const char* k) { return std::find(draw.begin(), draw.end(), k) != draw.end(); };
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string& k = kinds[i];
    ASSERT_TRUE(has(k.c_str())) << "spawn " << i << ": " << k;
    if (k == "Small") {
      if (--midLeft <= 0 && !has("Mid")) draw.push_back("Mid");
      if (--runnerLeft <= 0 && !has("Runner")) draw.push_back("Runner");
      if (--tankLeft <= 0 && !has("Tank")) draw.push_back("Tank");
    } else {
      draw.erase(std::find(draw.begin(), draw.end(), k));
      if (k == "Mid") midLeft = 2;
      else if (k == "Runner") runnerLeft = 2;
      else tankLeft = 5;
    }
  }
  EXPECT_EQ(kit->spawner->EnemyTypes(), draw);
  EXPECT_EQ(kit->spawner->ExtraKindRate(0), runnerLeft);
  EXPECT_EQ(kit->spawner->ExtraKindRate(1), tankLeft);
  EXPECT_GT(std::count(kinds.begin(), kinds.end(), "Runner"), 0);
  EXPECT_GT(std::count(kinds.begin(), kinds.end(), "Tank"), 0);
  // Each extra kind got a pool of its own, under its name.
  EXPECT_TRUE(kit->pools->HasPool("Runner"));
  EXPECT_TRUE(kit->pools->HasPool("Tank"));
  for (Enemy* e : kit->Live()) EXPECT_NE(e->KindName(), "") << "a live unit without a kind";
}

TEST_F(SpawnerTest, AShareKindTakesItsShareOfSpawnsAndLeavesTheCountDownsToTheOthers) {
  Random::InitState(5);
  LevelParrams row = WithExtra(Row(0.02f, true, false, 3, 0), runtime, "Runner", 0);
  row.ExtraKinds.back().Share = 0.25f;
  Make(row);
  const std::vector<std::string> kinds = Kinds(240);
  const long runners = std::count(kinds.begin(), kinds.end(), "Runner");
  EXPECT_GT(runners, 240 * 0.25 - 24);
  EXPECT_LT(runners, 240 * 0.25 + 24);
  // The other spawns follow the mid rule as if the runners were not there.
  std::vector<std::string> draw{"Small"};
  int midLeft = 3;
  for (const std::string& k : kinds) {
    if (k == "Runner") continue;
    ASSERT_NE(std::find(draw.begin(), draw.end(), k), draw.end()) << k;
    if (k == "Small") {
      if (--midLeft <= 0 && draw.size() == 1) draw.push_back("Mid");
    } else {
      draw.pop_back();
      midLeft = 3;
    }
  }
  EXPECT_EQ(kit->spawner->EnemyTypes(), draw) << "a share kind never enters the count-down draw";
  EXPECT_EQ(kit->spawner->MidEnemyRate(), midLeft);
  EXPECT_TRUE(kit->pools->HasPool("Runner"));
  kit->spawner->GameEnd();
}

TEST_F(SpawnerTest, AKindsOwnPointsAndKeepDamageReplaceItsHitPoints) {
  // Rate 0: the extra kind joins right after the first small unit.
  Make(WithExtra(Row(0.02f, false, false, 0, 0), runtime, "Brute", 0, 5, 3));
  std::vector<Enemy*> brutes;
  for (int i = 0; i < 40 && brutes.size() < 2; ++i) {
    Kinds(1);
    for (Enemy* e : kit->Live())
      if (e->KindName() == "Brute" && std::find(brutes.begin(), brutes.end(), e) == brutes.end()) brutes.push_back(e);
  }
  ASSERT_EQ(brutes.size(), 2u);
  kit->spawner->StopSpawn();
  points.clear();
  brutes[0]->TakeDamage();  // its one hit point: it dies, worth its own 5 points
  EXPECT_EQ(points, std::vector<int>{5});
  reached = 0;
  kit->keepTrigger->OnTrigger.Raise(brutes[1]);
  EXPECT_EQ(reached, 3);  // a unit at the keep costs the keep its keep damage
}
