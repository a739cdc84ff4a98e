#include <algorithm>
#include <cmath>

#include "LauncherScene.h"

namespace {
class GunTest : public LauncherScene {
 protected:
  void SetUp() override {
    Level();
    platform = Gun();
    platform->Initing(painter, 0);
    platform->SetStats(20, 1);
    platform->OnLaunch.SubscribeCallback({}, this, [this] { ++launches; });
    Step();
  }
  PlatformGun* platform = nullptr;
  int launches = 0;
};

struct DragCase {
  Vec3 to;
  Vec3 aim;  // the turning part's forward after one drag event
  const char* logged;
};

TEST_F(GunTest, ADragTurnsThePlatformWithinItsCone) {
  const float s = std::sin(45 * 3.14159265f / 180);
  const DragCase cases[] = {
      {{500, 500, 0}, {0, 0, 1}, "(0.00, 0.00, 1.00)"},    // pulled down: straight ahead
      {{800, 800, 0}, {-s, 0, s}, "(-1.00, 0.00, 0.00)"},  // pulled right: clamped to 45 degrees left
      {{200, 800, 0}, {s, 0, s}, "(1.00, 0.00, 0.00)"},
      {{500, 1100, 0}, {0, 0, 1}, "(0.00, 0.00, -1.00)"},  // pushed up: nothing backwards, identity
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.logged);
    platform->RotatingSegment()->SetRotation(Quat::Identity());
    platform->Click({500, 800, 0});
    EXPECT_TRUE(NearVec(platform->StartHitPos(), {500, 0, 800}));
    platform->Drag(c.to, 300);
    EXPECT_TRUE(LogHas(c.logged));
    EXPECT_TRUE(NearVec(platform->RotatingSegment()->Forward(), c.aim));
    EXPECT_TRUE(painter->IsShow());
  }
}

TEST_F(GunTest, TheDragIsTakenRelativeToTheTurnAtThePress) {
  platform->RotatingSegment()->SetRotation(Quat::LookRotation(Vec3(1, 0, 2).Normalized()));
  platform->Click({500, 800, 0});
  platform->Drag({500, 500, 0}, 300);  // straight pull keeps the aim it had at the press
  EXPECT_TRUE(NearVec(platform->RotatingSegment()->Forward(), Vec3(1, 0, 2).Normalized()));
}

// At the template's turn speed (14 per second) each drag event turns the platform a share of the
// way: 14 / 60 of a normalised blend per 60 Hz frame. Worked out by hand for a pull to the right
// (a 45-degree target): the first event turns it 10.4 degrees, the next one on to 18.4.
TEST_F(GunTest, AtTheTemplatesTurnSpeedEachDragEventTurnsPartOfTheWayAndNothingMovesBetween) {
  DeclaredFields(*platform).Set("_rotateSpeed", 14.0);
  auto turned = [this] {
    return std::acos(std::clamp(platform->RotatingSegment()->Forward().z, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
  };
  platform->RotatingSegment()->SetRotation(Quat::Identity());
  platform->Click({500, 800, 0});
  platform->Drag({800, 800, 0}, 300);
  EXPECT_NEAR(turned(), 10.4f, 0.3f);
  const Vec3 held = platform->RotatingSegment()->Forward();
  Step(10);  // the finger rests: no drag events
  EXPECT_TRUE(NearVec(platform->RotatingSegment()->Forward(), held));
  platform->Drag({800, 800, 0}, 300);
  EXPECT_NEAR(turned(), 18.4f, 0.3f);
  EXPECT_LT(platform->RotatingSegment()->Forward().x, 0.0f) << "to the left, as the full turn goes";
}

TEST_F(GunTest, AReleaseWithoutAPaintedDirectionLaunchesNothing) {
  platform->Click({500, 800, 0});
  platform->Release();
  EXPECT_EQ(launches, 0);
  EXPECT_FALSE(shell->IsLaunch());

  platform->Drag({500, 500, 0}, 300);
  Step();  // the preview paints its direction in the frame update
  EXPECT_TRUE(NearVec(painter->Direction(), {0, 0, 1}));
  platform->Release();
  EXPECT_EQ(launches, 1);
  EXPECT_TRUE(shell->IsLaunch());
  EXPECT_TRUE(NearVec(painter->Direction(), {0, 0, 0}));  // hidden after the launch
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_TRUE(NearVec(shell->Object()->Position(), platform->FirePoint()->Position()));
  EXPECT_TRUE(shell->Mesh()->Enabled());
  platform->Return();
  EXPECT_FALSE(shell->IsLaunch());
  EXPECT_FALSE(shell->Mesh()->Enabled());
}

class BalistaTest : public LauncherScene {};

TEST_F(BalistaTest, LoadsAtInitShootsAtReleaseAndReloadsAtReturn) {
  Level();
  Balista* balista = Gun<Balista>();
  shell->Object()->SetLocalPosition({0, 0.5f, 0});
  balista->Initing(painter, 0);
  balista->SetStats(20, 1);
  EXPECT_EQ(balista->BalistaAnimator()->CurrentState(), "Load");
  EXPECT_TRUE(NearVec(balista->LoadPosition(), {0, 0.5f, 0}));
  Step();
  balista->Click({500, 800, 0});
  balista->Drag({500, 500, 0}, 300);
  Step();
  const Vec3 rest = shell->Object()->Position();
  balista->Release();
  EXPECT_EQ(balista->BalistaAnimator()->CurrentState(), "Shoot");
  EXPECT_TRUE(NearVec(shell->Object()->Position(), rest));  // not moved to the fire point
  Simulate(0.1f);
  shell->Object()->SetLocalRotation(Quat::Euler(0, 90, 0));
  balista->Return();
  EXPECT_TRUE(NearVec(shell->Object()->LocalPosition(), {0, 0.5f, 0}));
  EXPECT_EQ(shell->Object()->LocalRotation(), Quat::Identity());
  EXPECT_EQ(balista->BalistaAnimator()->CurrentState(), "Load");
  EXPECT_TRUE(shell->Mesh()->Enabled());  // never hidden
}
}  // namespace
