/*
 * Drives the launcher controller with raised pointer events and follows the shot cycle: ready,
 * charged by a press, launched by a release, ready again once the shell is caught. SetUp() wires a
 * gun, preview and catcher from LauncherScene to the controller and counts the returns it reports.
 * Further tests change stats and guns in mid-use and check what carries over.
 */
#include "LauncherScene.h"

namespace {
class CanonTest : public LauncherScene {
 protected:
  // The order matters: Launcher() uses the painter that Level() creates, and SetParams() throws
  // unless a gun has been set.
  void SetUp() override {
    Level();
    platform = Gun();
    Launcher();
    canon->OnShellReturn.SubscribeCallback({}, this, [this] { ++returns; });
    canon->SetGun(platform);
    canon->SetParams(20, 1);
    Step();
  }
  // Presses, pulls 300 down and lets one frame pass. The preview paints its direction in the frame
  // update, and a release with no painted direction launches nothing.
  void Aim() {
    Tap({500, 800, 0});
    Drag({500, 500, 0});
    Step();
  }
  PlatformGun* platform = nullptr;
  int returns = 0;
};

TEST_F(CanonTest, RunsTheShotCycleAndCatchesTheShellOnlyOnItsWayHome) {
  EXPECT_TRUE(canon->IsReady());
  EXPECT_FALSE(catcher->ActiveSelf());
  Aim();
  EXPECT_TRUE(canon->IsCharged());
  Up({500, 500, 0});
  EXPECT_FALSE(canon->IsReady());
  EXPECT_FALSE(canon->IsCharged());
  EXPECT_TRUE(shell->IsLaunch());

  // Flying: pointer events reach nothing.
  Tap({100, 100, 0});
  Drag({300, 300, 0});
  Up({300, 300, 0});
  EXPECT_FALSE(canon->IsCharged());
  EXPECT_FALSE(painter->IsShow());

  // The catcher at z = 3 is passed on the way out, switched on at the wall, and takes the shell
  // on the way back.
  Simulate(0.25f);
  EXPECT_FALSE(catcher->ActiveSelf());
  EXPECT_EQ(returns, 0);
  StepUntilArrivals(1);
  EXPECT_TRUE(catcher->ActiveSelf());
  // Bounded to 60 frames, so a shell that is never caught fails the next check instead of looping
  // forever.
  for (int i = 0; i < 60 && returns == 0; ++i) Step();
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(canon->IsReady());
  EXPECT_FALSE(shell->IsLaunch());
  EXPECT_TRUE(NearVec(shell->Object()->LocalPosition(), {0, 0, 0}));
  EXPECT_FALSE(shell->Mesh()->Enabled());

  // Ready again: the next press arms and switches the catchers off.
  Tap({500, 800, 0});
  EXPECT_TRUE(canon->IsCharged());
  EXPECT_FALSE(catcher->ActiveSelf());
}

TEST_F(CanonTest, AReleaseThatLaunchesNothingStaysCharged) {
  Tap({500, 800, 0});
  Up({500, 800, 0});
  EXPECT_TRUE(canon->IsCharged());
  EXPECT_TRUE(canon->IsReady());
  EXPECT_FALSE(shell->IsLaunch());
  // No new press is needed here: the charge from the first one is still held, so a drag and a
  // release complete the shot.
  Drag({500, 500, 0});
  Step();
  Up({500, 500, 0});
  EXPECT_TRUE(shell->IsLaunch());
  EXPECT_FALSE(canon->IsReady());
}

TEST_F(CanonTest, TheSecondLineStaysOnOnceTheBounceCountPassesOne) {
  EXPECT_FALSE(painter->IsShowSwcondLine());
  canon->SetParams(25, 2);
  EXPECT_TRUE(painter->IsShowSwcondLine());
  // Going back to one bounce leaves the second line on, while the gun itself does receive the
  // lower count.
  canon->SetParams(25, 1);
  EXPECT_TRUE(painter->IsShowSwcondLine());
  EXPECT_FLOAT_EQ(platform->Speed(), 25);
  EXPECT_EQ(platform->BouceCount(), 1);
}

TEST_F(CanonTest, AGunPickedLaterGetsTheCurrentStatsAndTheOldOneIsLetGo) {
  SceneObject* firstGun = gun;
  // Set before the second gun is picked, so 30 and 3 can reach that gun only through SetGun().
  canon->SetParams(30, 3);
  PlatformGun* other = Gun("panel");
  int oldLaunches = 0;
  platform->OnLaunch.SubscribeCallback({}, this, [&] { ++oldLaunches; });
  canon->SetGun(other);
  EXPECT_EQ(canon->GunCurent(), other);
  EXPECT_FLOAT_EQ(other->Speed(), 30);
  EXPECT_EQ(other->BouceCount(), 3);
  EXPECT_EQ(other->Painter(), painter);
  (void)firstGun;
  Step();
  Aim();
  Up({500, 500, 0});
  EXPECT_EQ(oldLaunches, 0);
  EXPECT_TRUE(other->GunShell()->IsLaunch());
  EXPECT_FALSE(canon->IsReady());  // the new gun's launch reached the controller
}

TEST_F(CanonTest, AfterLevelCompleteThePointerNoLongerReachesIt) {
  canon->LevelComplete();
  Tap({500, 800, 0});
  EXPECT_FALSE(canon->IsCharged());
}

TEST_F(CanonTest, SetParamsWithoutAGunFails) {
  // Launcher() also points `canon` and `catcher` at the objects it has just made, so the
  // controller from SetUp() is no longer reachable through them.
  Canon* bare = Launcher();
  EXPECT_THROW(bare->SetParams(10, 1), MissingReferenceError);
}
}  // namespace
