#include "PhysicsFixture.h"

// Switching colliders and bodies off and on again (as pooled objects are) reuses the world's
// records; nothing of an earlier registration may carry over to the next one.
namespace {
class ReuseTest : public PhysicsTest {};

TEST_F(ReuseTest, AFloorSwitchedOnAfterATriggerOfTheSameSizeStillHoldsBodiesUp) {
  BoxCollider* zone = MakeTrigger(Box("zone", {0, -0.5f, 0}, {20, 1, 20}));
  Step();
  zone->Object()->SetActive(false);  // its record, Bullet shape and object become spare
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider* crate = Box("crate", {0, 3, 0});
  crate->Object()->AddComponent<Rigidbody>();
  Step(150);
  EXPECT_NEAR(crate->Object()->Position().y, 0.5f, 0.05f);
}

TEST_F(ReuseTest, AColliderTakingTheSpareOfASmallerOneCollidesWithItsOwnSize) {
  BoxCollider* pad = Box("pad", {0, -0.5f, 0}, {1, 1, 1});
  BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Step();
  floor->Object()->SetActive(false);
  Box("marker", {0, -30, 0});  // takes the floor's spare
  pad->Object()->SetActive(false);
  floor->Object()->SetActive(true);  // only the pad's smaller spare is left for it
  BoxCollider* crate = Box("crate", {5, 3, 0});
  crate->Object()->AddComponent<Rigidbody>();
  Step(150);
  EXPECT_NEAR(crate->Object()->Position().y, 0.5f, 0.05f);
}

TEST_F(ReuseTest, ABodySwitchedOffMidFallStartsAgainFromRest) {
  BoxCollider* crate = Box("crate", {0, 10, 0});
  auto* rb = crate->Object()->AddComponent<Rigidbody>();
  Step(50);  // about 10 units a second downwards
  crate->Object()->SetActive(false);
  crate->Object()->SetPosition({0, 10, 0});
  crate->Object()->SetActive(true);
  Step();
  EXPECT_LT(rb->Velocity().Magnitude(), 0.5f);
  EXPECT_GT(crate->Object()->Position().y, 9.9f);
}

TEST_F(ReuseTest, TriggerEntriesStillReachReusedColliders) {
  BoxCollider* zone = MakeTrigger(Box("zone", {0, 0, 0}, {2, 2, 2}));
  TriggerRecorder* zoneLog = Record(zone);
  SphereCollider* ball = Sphere("ball", {5, 0, 0}, 0.25f);
  Kinematic(ball);
  for (int round = 0; round < 3; ++round) {
    ball->Object()->SetPosition({0, 0, 0});
    Step();
    ball->Object()->SetActive(false);
    ball->Object()->SetPosition({5, 0, 0});
    ball->Object()->SetActive(true);
    Step();
  }
  EXPECT_EQ(zoneLog->entries, (std::vector<std::string>{"ball", "ball", "ball"}));
}
}  // namespace
