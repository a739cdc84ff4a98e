#include <gtest/gtest.h>

#include <vector>

#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "launcher/Canon.h"
#include "launcher/GunBase.h"
#include "launcher/SkinSelector.h"
#include "scenes/AssetLibrary.h"
#include "shell/Shell.h"
#include "support/GameScene.h"
#include "tools/Tools.h"

namespace {
// Level 1 from the real scene files, headless, driven through the pointer input.
class WholeShot : public GameSceneFixture {
 protected:
  void SetUp() override {
    runtime.LoadSceneNow(1);
    canon = runtime.FindFirst<Canon>();
    selector = runtime.FindFirst<SkinSelector>();
    ASSERT_TRUE(canon && selector) << "level 1 has a launcher and a gun selector";
    // What the level flow controller does while the scene is created.
    selector->SelectorInit();
    canon->SetParams(kSpeed, kBounces);
    Step();
    Shell::OnPointReach.Subscribe(this, &WholeShot::Arrived);
    canon->OnShellReturn.Subscribe(this, &WholeShot::Returned);
  }
  void TearDown() override { Shell::OnPointReach.Unsubscribe(this, &WholeShot::Arrived); }

  void Arrived(Vec3 p) { arrivals.push_back(p); }
  void Returned() { ++returns; }

  // Tools in the field (barrels, frost bombs); each one the shell sets off adds an arrival.
  size_t ToolsLeft() const { return runtime.FindAll<Tools>().size(); }
  bool SimulateUntilReady(float seconds) {
    for (float t = 0; t < seconds; t += kDelta) {
      Step();
      if (canon->IsReady()) return true;
    }
    return false;
  }

  static constexpr float kSpeed = 260.0f;
  static constexpr int kBounces = 3;
  Canon* canon = nullptr;
  SkinSelector* selector = nullptr;
  std::vector<Vec3> arrivals;
  int returns = 0;
};
}  // namespace

TEST_F(WholeShot, AShotFiresBouncesItsCountIsCaughtAndTheLauncherIsReadyAgain) {
  GunBase* gun = canon->GunCurent();
  ASSERT_TRUE(gun) << "the saved (default) skin's gun is current";
  Shell* shell = gun->GunShell();
  ASSERT_TRUE(shell);
  EXPECT_FLOAT_EQ(gun->Speed(), kSpeed);
  EXPECT_EQ(gun->BouceCount(), kBounces);

  // About 30 degrees to the left: left wall, far wall, right wall, then home. In this field a shot
  // nearer to straight up comes back from the far wall into the catchers before its third bounce.
  size_t tools = ToolsLeft();
  AimAndRelease(200);
  ASSERT_FALSE(canon->IsReady()) << "the release fired the shell";
  EXPECT_TRUE(shell->IsLaunch());
  EXPECT_GT(shell->Direction().z, 0.5f) << "aimed up the field";

  ASSERT_TRUE(SimulateUntilReady(20.0f)) << "the shell came home; arrivals so far: " << arrivals.size();
  EXPECT_EQ(arrivals.size(), static_cast<size_t>(kBounces) + (tools - ToolsLeft()))
      << "reflections at the first two arrivals, home from the third, and one more at each tool set off";
  for (const Vec3& p : arrivals) EXPECT_GT(p.z, -540.0f) << "every arrival is in the field, not behind the launcher";
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(shell->IsLaunch());
  EXPECT_FALSE(canon->IsCharged());

  // Ready again: a second shot fires and returns the same way.
  arrivals.clear();
  tools = ToolsLeft();
  AimAndRelease(200);
  ASSERT_FALSE(canon->IsReady());
  ASSERT_TRUE(SimulateUntilReady(20.0f));
  EXPECT_EQ(arrivals.size(), static_cast<size_t>(kBounces) + (tools - ToolsLeft()));
  EXPECT_EQ(returns, 2);
}

TEST_F(WholeShot, TapsWhileTheShellFliesAreIgnored) {
  AimAndRelease(0);
  ASSERT_FALSE(canon->IsReady());
  input.Down(1, {100, 500, 0});
  Step();
  EXPECT_FALSE(canon->IsCharged());
  input.Up(1, {100, 500, 0});
  ASSERT_TRUE(SimulateUntilReady(20.0f));
  EXPECT_EQ(returns, 1);
}
