#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/Navigation.h"
#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "economy/StatsSO.h"
#include "flow/LevelRewardsSO.h"
#include "flow/GameProcessManager.h"
#include "hud/ProgressBarManager.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "shell/Shell.h"
#include "support/GameScene.h"
#include "tools/Tools.h"

namespace {
// Every level scene of the build, from the real files, headless with the real physics and
// navigation: it builds cleanly, units can walk from every spawn area to the keep, its tools stand
// on open ground, and the launcher's shell bounces round its walls and comes home.
class LevelScenes : public GameSceneFixture {
 protected:
  void SetUp() override {
    Random::InitState(3);
    Shell::OnPointReach.Subscribe(this, &LevelScenes::Arrived);
  }
  void TearDown() override { Shell::OnPointReach.Unsubscribe(this, &LevelScenes::Arrived); }
  void Arrived(Vec3 p) { arrivals.push_back(p); }

  SceneObject* Root(const std::string& name) const {
    for (SceneObject* r : runtime.Roots())
      if (r->Name() == name) return r;
    return nullptr;
  }
  size_t Failures() const {
    size_t n = 0;
    for (const std::string& l : logLines)
      if (l.find("Failure in") != std::string::npos || l.find("was not built") != std::string::npos) ++n;
    return n;
  }
  bool SimulateUntilReady(Canon& canon, float seconds) {
    for (float t = 0; t < seconds; t += kDelta) {
      Step();
      if (canon.IsReady()) return true;
    }
    return false;
  }

  std::vector<Vec3> arrivals;
};

// Field bounds inside the outer walls (the floor is 220 wide; the shell turns at the walls' faces).
constexpr float kFieldHalfWidth = 110.5f;
constexpr float kHomeWallFace = -540.5f;
constexpr float kFarWallFace = -84.5f;

TEST_F(LevelScenes, EveryLevelBuildsLetsUnitsReachTheKeepAndTheShellComeHome) {
  const int scenes = static_cast<int>(library.Build().scenes.size());
  ASSERT_GE(scenes, 13) << "the start-up scene and twelve levels";
  for (int index = 1; index < scenes; ++index) {
    SCOPED_TRACE("level scene " + std::to_string(index) + " (" + library.Build().scenes[index] + ")");
    logLines.clear();
    arrivals.clear();
    ASSERT_NO_THROW(runtime.LoadSceneNow(index));
    Step(3);
    EXPECT_EQ(Failures(), 0u) << (logLines.empty() ? "" : logLines.back());

    GameProcessManager* flow = runtime.FindFirst<GameProcessManager>();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->CurrentLevel(), index) << "started on its own, the scene plays its own level";
    ProgressBarManager* bar = runtime.FindFirst<ProgressBarManager>();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->PointsToWin(), 0.0f);

    // Walkable from every spawn area to the keep, for small and mid units, for big ones and for
    // the further kinds of the level's row, whose surfaces the spawner made for their sizes.
    std::vector<int> agentTypes{0, 1};
    for (const ExtraKind& extra : flow->LevelParrams().ExtraKinds)
      if (NavMeshAgent* agent = extra.Kind.Agent()) agentTypes.push_back(agent->AgentTypeID);
    SceneObject* keep = Root("Keep");
    SceneObject* spawnAreas = Root("SpawnAreas");
    ASSERT_TRUE(keep && spawnAreas);
    ASSERT_FALSE(spawnAreas->Children().empty());
    Vec3 goal = keep->Position();
    goal.y = 0;
    for (SceneObject* area : spawnAreas->Children()) {
      Vec3 from = area->Position();
      from.y = 0;
      for (int agentType : agentTypes) {
        SCOPED_TRACE(area->Name() + ", agent type " + std::to_string(agentType));
        Vec3 start;
        ASSERT_TRUE(Navigation::SamplePosition(from, agentType, 10, start)) << "the spawn area stands on the surface";
        std::vector<Vec3> corners;
        ASSERT_TRUE(Navigation::CalculatePath(start, goal, agentType, corners));
        ASSERT_FALSE(corners.empty());
        const Vec3 end = corners.back();
        EXPECT_LT(std::hypot(end.x - goal.x, end.z - goal.z), 4.0f) << "the path reaches the keep, not a dead end";
      }
    }

    // Tools stand on open ground inside the field, not in a wall.
    std::vector<Tools*> tools = runtime.FindAll<Tools>();
    EXPECT_FALSE(tools.empty());
    for (Tools* tool : tools) {
      Vec3 at = tool->Object()->Position();
      SCOPED_TRACE(tool->Object()->Name());
      at.y = 0;
      Vec3 ground;
      ASSERT_TRUE(Navigation::SamplePosition(at, 0, 20, ground));
      EXPECT_LT(std::hypot(ground.x - at.x, ground.z - at.z), 1.0f) << "nearest walkable point is where the tool stands";
    }

    // Three shots, straight, to the left and to the right: each bounces and comes home.
    Canon* canon = runtime.FindFirst<Canon>();
    ASSERT_NE(canon, nullptr);
    int returns = 0;
    canon->OnShellReturn.SubscribeCallback({}, this, [&returns] { ++returns; });
    for (float pull : {0.0f, 200.0f, -140.0f}) {
      SCOPED_TRACE("pull " + std::to_string(pull));
      AimAndRelease(pull);
      ASSERT_FALSE(canon->IsReady()) << "the release fired the shell";
      ASSERT_TRUE(SimulateUntilReady(*canon, 30.0f)) << "the shell came home after " << arrivals.size() << " arrivals";
    }
    canon->OnShellReturn.UnsubscribeCallback(this);
    EXPECT_EQ(returns, 3);
    EXPECT_GE(arrivals.size(), 3u);
    for (const Vec3& p : arrivals) {
      EXPECT_LT(std::fabs(p.x), kFieldHalfWidth);
      EXPECT_GT(p.z, kHomeWallFace);
      EXPECT_LT(p.z, kFarWallFace);
    }
    EXPECT_EQ(Failures(), 0u) << (logLines.empty() ? "" : logLines.back());
  }
}

// The authored rewards against the upgrade prices: a player who wins every level and buys the
// cheapest upgrade whenever the wallet allows (the shop opens from level 2) gets a new upgrade
// every level or two until none is left, cannot have them all within the dozen built levels, and
// has them all by level 100.
TEST_F(LevelScenes, RewardsBuyAnUpgradeEveryLevelOrTwo) {
  auto rewards = library.Table<LevelRewardsSO>("levels/LevelRewards");
  auto stats = library.Table<StatsSO>("upgrades/Stats");
  ASSERT_TRUE(rewards && stats);
  std::vector<const std::vector<Stats>*> tracks{&stats->BaseHitPoints, &stats->BounceCount, &stats->ShellSpeed};
  std::vector<size_t> owned(tracks.size(), 0);  // entry 0 of each track is what a new player has
  int money = 0, lastPurchase = 1, boughtBy12 = 0;
  for (int level = 1; level <= 100; ++level) {
    for (bool bought = level >= 2; bought;) {
      bought = false;
      int cheapest = -1;
      for (size_t t = 0; t < tracks.size(); ++t)
        if (owned[t] + 1 < tracks[t]->size() &&
            (cheapest < 0 || (*tracks[t])[owned[t] + 1].Price < (*tracks[cheapest])[owned[cheapest] + 1].Price))
          cheapest = static_cast<int>(t);
      if (cheapest < 0) break;
      const int price = (*tracks[cheapest])[owned[cheapest] + 1].Price;
      if (price > money) break;
      money -= price;
      ++owned[cheapest];
      lastPurchase = level;
      if (level <= 12) ++boughtBy12;
      bought = true;
    }
    bool allOwned = true;
    for (size_t t = 0; t < tracks.size(); ++t) allOwned = allOwned && owned[t] + 1 == tracks[t]->size();
    if (!allOwned) {
      EXPECT_LE(level - lastPurchase, 2) << "no upgrade since level " << lastPurchase << ", at level " << level;
    }
    money += rewards->GetRewardsByLvl(level);
  }
  EXPECT_GE(boughtBy12, 8);
  size_t all = 0, had = 0;
  for (size_t t = 0; t < tracks.size(); ++t) all += tracks[t]->size() - 1;
  for (size_t t = 0; t < tracks.size(); ++t) had += owned[t];
  EXPECT_LT(static_cast<size_t>(boughtBy12), all) << "something is left to buy after level 12";
  EXPECT_EQ(had, all) << "everything is affordable in the end";
}

}  // namespace
