#include "LauncherScene.h"
#include "launcher/RopeGun.h"
#include "launcher/RopeGunVisual.h"

namespace {
// A slingshot at the origin, its shell resting on its anchor, the rope's fixed ends at
// (+-1, 0, 0.5), aiming north at the wall z = 6; launches go through the launcher controller.
class RopeGunTest : public LauncherScene {
 protected:
  void SetUp() override {
    Level();
    Shell* s = MakeShell({0, 0, 0});
    {
      Runtime::BuildScope scope(runtime);
      rope = runtime.CreateObject("Rope");
      auto* line = rope->AddComponent<LineRenderer>();
      line->SetPositionCount(3);
      SceneObject* start = runtime.CreateObject("Start", gun);
      start->SetLocalPosition({-1, 0, 0.5f});
      SceneObject* end = runtime.CreateObject("End", gun);
      end->SetLocalPosition({1, 0, 0.5f});
      visual = rope->AddComponent<RopeGunVisual>();
      DeclaredFields(*visual)
          .Object("_ropeRenderer", rope)
          .Object("_ropeStart", start)
          .Object("_ropeEnd", end)
          .Set("_Wave1", 1.5)
          .Set("_Wave2", 0.7)
          .Set("_Wave3", 1.1);
      slingshot = gun->AddComponent<RopeGun>();
      DeclaredFields(*slingshot)
          .Set("_referenseSprite", "white")
          .Object("_shell", s->Object())
          .Set("_maxDistance", 2.0)
          .Object("_ropeGunVisual", rope);
    }
    Launcher();
    DeclaredFields(*canon).Object("_ropeGunVisual", rope);
    Step();
    canon->SetGun(slingshot);
    canon->SetParams(20, 1);
  }
  Vec3 Pouch() const { return visual->Rope()->GetPosition(1); }
  // Pull from the press at (500, 800) to `to`, at the launcher's 300 pixels a world unit.
  void Pull(Vec3 to) {
    Tap({500, 800, 0});
    Drag(to);
  }

  SceneObject* rope = nullptr;
  RopeGunVisual* visual = nullptr;
  RopeGun* slingshot = nullptr;
};

struct PullCase {
  const char* name;
  Vec3 to;     // the finger, pressed at (500, 800)
  Vec3 shell;  // where the pulled shell is held
};

TEST_F(RopeGunTest, TheShellIsPulledBackAlongTheDragNeverForwardAndAtMostMaxDistance) {
  const PullCase cases[] = {
      {"one unit back", {500, 500, 0}, {0, 0, -1}},
      {"back and to the side", {350, 650, 0}, {-0.5f, 0, -0.5f}},
      {"longer than the rope", {500, -700, 0}, {0, 0, -2}},  // 5 units: held at 2
      {"diagonal, longer", {1400, -100, 0}, Vec3(3, 0, -3).Normalized() * 2.0f},
      {"pushed forward: sideways only", {200, 1100, 0}, {-1, 0, 0}},
      {"back at the press", {500, 800, 0}, {0, 0, 0}},
  };
  for (const PullCase& c : cases) {
    SCOPED_TRACE(c.name);
    Pull(c.to);
    EXPECT_TRUE(NearVec(slingshot->ShellPosition(), c.shell));
    EXPECT_TRUE(NearVec(shell->Object()->Position(), c.shell));
    EXPECT_TRUE(NearVec(Pouch(), c.shell));
  }
}

TEST_F(RopeGunTest, BecomingCurrentLaysTheRopeAtRestAndShowsIt) {
  EXPECT_TRUE(rope->ActiveSelf());
  EXPECT_TRUE(NearVec(visual->Rope()->GetPosition(0), {-1, 0, 0.5f}));
  EXPECT_TRUE(NearVec(Pouch(), {0, 0, 0}));
  EXPECT_TRUE(NearVec(visual->Rope()->GetPosition(2), {1, 0, 0.5f}));
  EXPECT_TRUE(NearVec(visual->RopeMiddleOrigin(), {0, 0, 0}));

  PlatformGun* platform = Gun();  // a platform gun picked in the shop hides the rope
  canon->SetGun(platform);
  EXPECT_FALSE(rope->ActiveSelf());
  canon->SetGun(slingshot);
  EXPECT_TRUE(rope->ActiveSelf());
}

TEST_F(RopeGunTest, ThePreviewAimsFromThePulledShellThroughTheAnchor) {
  Pull({350, 650, 0});  // shell at (-0.5, 0, -0.5): aims along (1, 0, 1)
  Step();
  EXPECT_TRUE(NearVec(painter->Direction(), Vec3(1, 0, 1).Normalized()));
  Up({350, 650, 0});
  EXPECT_FALSE(canon->IsReady());
  EXPECT_TRUE(shell->IsLaunch());
  EXPECT_TRUE(NearVec(shell->Direction(), Vec3(1, 0, 1).Normalized()));
}

TEST_F(RopeGunTest, AfterTheShotThePouchSwingsPastRestAndBackInFourQuarterSecondSteps) {
  canon->SetParams(1, 1);  // the shell stays out for the whole swing
  Pull({500, 200, 0});  // two units back: the pouch at (0, 0, -2)
  Step();
  Up({500, 200, 0});
  // From p = (0, 0, -2) towards o = (0, 0, 0): 1.5, 0.7 and 1.1 of the pull, then rest.
  const float expected[] = {1.0f, -0.6f, 0.2f, 0.0f};
  for (float z : expected) {
    Simulate(0.25f);
    EXPECT_NEAR(Pouch().z, z, 0.02f);
  }
  Simulate(0.1f);
  EXPECT_FALSE(visual->IsSwinging());
  EXPECT_NEAR(Pouch().z, 0.0f, 1e-4f);
}

TEST_F(RopeGunTest, AReturnDuringTheSwingSnapsTheRopeToRestAtTheShell) {
  canon->SetParams(1, 1);
  Pull({500, 200, 0});
  Step();
  Up({500, 200, 0});
  Simulate(0.6f);  // in the third swing step
  ASSERT_TRUE(visual->IsSwinging());
  slingshot->Return();
  EXPECT_FALSE(visual->IsSwinging());
  EXPECT_TRUE(NearVec(Pouch(), {0, 0, 0}));
  EXPECT_TRUE(NearVec(shell->Object()->Position(), {0, 0, 0}));
  Simulate(0.5f);
  EXPECT_TRUE(NearVec(Pouch(), {0, 0, 0}));  // the swing does not resume
}

TEST_F(RopeGunTest, APressPutsThePouchOnTheShellWithoutStoppingASwing) {
  Pull({500, 200, 0});
  Step();
  Up({500, 200, 0});
  Simulate(0.1f);
  slingshot->Click({10, 10, 0});  // straight to the gun: the controller ignores taps in flight
  EXPECT_TRUE(NearVec(Pouch(), shell->Object()->Position()));
  EXPECT_TRUE(visual->IsSwinging());
}
}  // namespace
