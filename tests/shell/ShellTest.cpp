#include <algorithm>
#include <cmath>
#include <memory>

#include "core/render/ParticleEffect.h"
#include "core/services/Log.h"
#include "services/HapticPlayer.h"
#include "ShellScene.h"
#include "support/DeclaredFields.h"

namespace {
const float kRoot2 = std::sqrt(2.0f);

// Three walls open to the south (-z): east face x = 4 from z = 0.5 up, north face z = 6, west
// face x = -4. From the origin along (1, 0, 1) the shell meets (4, 4), then (2, 6), then (-4, 0).
class ShellFlightTest : public ShellScene {
 protected:
  void SetUp() override {
    Wall({4.5f, 0, 3.75f}, {1, 4, 6.5f});
    Wall({0, 0, 6.5f}, {10, 4, 1});
    Wall({-4.5f, 0, 3}, {1, 4, 8});
    MakeShell({0, 0, 0});
    RecordArrivals();
    Step();
  }
  void Launch(Vec3 direction, int bounces, float speed = 20) {
    shell->Activate();
    shell->LaunchInit(direction, speed, bounces);
  }
};

TEST_F(ShellFlightTest, ReflectsOffWallsWhileBouncesRemainThenTurnsHome) {
  Launch(Vec3(1, 0, 1).Normalized(), 3);
  StepUntilArrivals(3);
  ASSERT_EQ(arrivals.size(), 3u);
  EXPECT_TRUE(NearVec(arrivals[0], {4, 0, 4}));
  EXPECT_TRUE(NearVec(arrivals[1], {2, 0, 6}));
  EXPECT_TRUE(NearVec(arrivals[2], {-4, 0, 0}));
  EXPECT_EQ(shell->BouceCount(), 0);
  EXPECT_TRUE(NearVec(shell->Direction(), {1, 0, 0}));  // home, nothing in the way
  StepUntilArrivals(4);
  ASSERT_EQ(arrivals.size(), 4u);
  EXPECT_TRUE(NearVec(arrivals[3], {0, 0, 0}));  // no wall on the way home: the leg ends at the origin
}

TEST_F(ShellFlightTest, ACountOfOneOrLessTurnsHomeAtTheFirstArrival) {
  for (int bounces : {1, 0, -2}) {
    SCOPED_TRACE(bounces);
    arrivals.clear();
    Launch(Vec3(1, 0, 1).Normalized(), bounces);
    StepUntilArrivals(1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_TRUE(NearVec(arrivals[0], {4, 0, 4}));
    EXPECT_TRUE(NearVec(shell->Direction(), Vec3(-1, 0, -1) / kRoot2));
    shell->Returned();
  }
}

TEST_F(ShellFlightTest, AWallOnTheWayHomeReflectsOnceMoreUnlessItIsACatcher) {
  for (const char* tag : {"Untagged", "catcher"}) {
    SCOPED_TRACE(tag);
    // Off the first two legs, on the straight line from (2, 6) home.
    BoxCollider* blocker = Wall({1, 0, 3}, {0.4f, 4, 0.4f}, tag);
    Step();
    arrivals.clear();
    Launch(Vec3(1, 0, 1).Normalized(), 2);
    StepUntilArrivals(2);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_TRUE(NearVec(arrivals[1], {2, 0, 6}));
    if (std::string(tag) == "catcher") {
      EXPECT_TRUE(NearVec(shell->Direction(), Vec3(-2, 0, -6).Normalized()));
    } else {
      EXPECT_TRUE(NearVec(shell->Direction(), Vec3(-1, 0, -1) / kRoot2));
      StepUntilArrivals(3);
      ASSERT_EQ(arrivals.size(), 3u);
      EXPECT_TRUE(NearVec(arrivals[2], {-4, 0, 0}));
      EXPECT_EQ(shell->BouceCount(), -1);
      EXPECT_TRUE(NearVec(shell->Direction(), {1, 0, 0}));  // the next try home is free
    }
    shell->Returned();
    runtime.Destroy(blocker->Object());
    Step();
  }
}

TEST_F(ShellFlightTest, ALegWithNoWallFliesToTheOriginAtTheShellSpeed) {
  shell->Object()->SetPosition({0, 0, -2});  // pulled back, as a rope gun does
  Launch({0, 0, -1}, 3, 4);
  Simulate(0.4f);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_FALSE(shell->HitRay().HasHit());
  Simulate(0.2f);
  ASSERT_FALSE(arrivals.empty());
  EXPECT_TRUE(NearVec(arrivals[0], {0, 0, 0}));
}

TEST_F(ShellFlightTest, ReturnedMidLegStopsAtOnceAndRestsAtTheGun) {
  auto* trail = runtime.CreateObject("Trail")->AddComponent<ParticleEffect>();
  trail->Looping = true;
  runtime.Destroy(gun);  // a spinning shell with a trail instead
  Step();
  MakeShell({0, 0, 0}, true);
  DeclaredFields(*shell).Object("_trailEffect", trail->Object());
  Step();
  const Quat rest = shell->Object()->Rotation();

  Launch(Vec3(1, 0, 1).Normalized(), 3);
  Simulate(0.1f);
  EXPECT_TRUE(enemyTrigger->ActiveSelf());
  EXPECT_TRUE(trail->IsEmitting());
  EXPECT_TRUE(NearVec(trail->Object()->Position(), trailPos->Position(), 20 * kDelta + 1e-3f));  // a frame behind
  EXPECT_NE(mesh->Rotation(), rest);  // spinning
  shell->Returned();

  EXPECT_FALSE(shell->IsLaunch());
  EXPECT_FALSE(shell->MoveTweener().IsActive());
  EXPECT_FALSE(shell->RatoteTweener().IsActive());
  EXPECT_FALSE(trail->IsEmitting());
  EXPECT_FALSE(enemyTrigger->ActiveSelf());
  EXPECT_TRUE(NearVec(shell->Object()->LocalPosition(), {0, 0, 0}));
  EXPECT_EQ(mesh->Rotation(), shell->StartRot());
  Simulate(2);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_TRUE(NearVec(shell->Object()->LocalPosition(), {0, 0, 0}));
}

TEST_F(ShellFlightTest, AtRestTheEnemyTriggerIsOff) {
  EXPECT_FALSE(enemyTrigger->ActiveSelf());
  EXPECT_TRUE(toolTrigger->ActiveSelf());
  EXPECT_FALSE(shell->IsLaunch());
}

// Each vibration is a debug line of the platform's haptics.
struct HapticsCase {
  const char* name;
  bool player;  // the scene's vibration switch has made its player
  bool active;  // and it is switched on
  int vibrations;
};

TEST_F(ShellFlightTest, EachEntryOfAnEnemyCostsOnePointAndVibratesWhileSwitchedOn) {
  const HapticsCase cases[] = {{"switched on", true, true, 2}, {"switched off", true, false, 0}, {"no player", false, false, 0}};
  for (const HapticsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<HapticPlayer> player;
    if (c.player) player = std::make_unique<HapticPlayer>(c.active);
    Log::SetDebug(true);
    logLines.clear();
    arrivals.clear();
    auto* enemy = Walker<Enemy>({2, 0, 2});  // on the way out and on the way home
    DeclaredFields(*enemy).Set("_hitPoints", 10);
    Step();
    Launch(Vec3(1, 0, 1).Normalized(), 1);
    StepUntilArrivals(2);
    shell->Returned();
    Log::SetDebug(false);
    EXPECT_EQ(enemy->HitPoints(), 8);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.starts_with("Haptic selection"); }),
              c.vibrations);
    runtime.Destroy(enemy->Object());
    Step();
  }
}

TEST_F(ShellFlightTest, AnEnemyThatStaysInsideIsHitOnce) {
  auto* enemy = Walker<Enemy>({0.3f, 0, 0.3f});  // overlaps the trigger as soon as it is switched on
  DeclaredFields(*enemy).Set("_hitPoints", 10);
  Step();
  Launch({0, 0, -1}, 1);  // no wall: the shell stays home, inside the enemy
  Simulate(1);
  EXPECT_EQ(enemy->HitPoints(), 9);
}

TEST_F(ShellFlightTest, AToolHitMidLegReportsThePointAndKeepsTheLeg) {
  auto* tool = Walker<CountingTool>({2, 0, 2});
  const std::shared_ptr<int> used = tool->used;
  Step();
  Launch(Vec3(1, 0, 1).Normalized(), 3);
  StepUntilArrivals(1);
  ASSERT_EQ(*used, 1);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_LT(arrivals[0].x, 2.0f);  // where the shell was when the trigger met the tool
  EXPECT_NEAR(arrivals[0].x, arrivals[0].z, 1e-3f);
  EXPECT_TRUE(NearVec(shell->Direction(), Vec3(1, 0, 1).Normalized()));
  StepUntilArrivals(2);
  EXPECT_TRUE(NearVec(arrivals[1], {4, 0, 4}));  // the leg went on to its wall
}
}  // namespace

namespace {
class ShellLookTest : public ShellScene {};

TEST_F(ShellLookTest, ATrailMadeFromItsTemplateFollowsAndTheShellTurnsToItsFlight) {
  Wall({0, 0, 6.5f}, {12, 4, 1});
  SceneObject* trailTemplate = runtime.CreateTemplateObject("TrailTemplate");
  trailTemplate->AddComponent<ParticleEffect>()->Looping = true;
  MakeShell({0, 0, 0});
  DeclaredFields(*shell).Object("_trailEffectPrefab", trailTemplate).Set("_isLookAt", true);
  trailPos->SetLocalPosition({0, 0, -0.5f});
  Step();
  ParticleEffect* trail = shell->TrailEffect();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->Object()->Parent(), nullptr);
  EXPECT_FALSE(trail->IsEmitting());

  shell->LaunchInit(Vec3(1, 0, 1).Normalized(), 2, 3);
  EXPECT_TRUE(trail->IsEmitting());
  Simulate(0.5f);  // still on the first leg, turned a third of the way at each frame
  EXPECT_TRUE(NearVec(shell->Object()->Forward(), Vec3(1, 0, 1).Normalized(), 1e-2f));
  Step();
  EXPECT_TRUE(NearVec(trail->Object()->Position(), trailPos->Position(), 2 * kDelta + 1e-3f));
}
}  // namespace
