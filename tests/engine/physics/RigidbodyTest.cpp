#include <cmath>

#include "PhysicsFixture.h"

namespace {
class RigidbodyTest : public PhysicsTest {
 protected:
  // A weightless-free piece: dynamic, no gravity, so velocities show the impulse alone.
  Rigidbody* Piece(Vec3 position, float mass = 2.0f) {
    BoxCollider* box = Box("piece", position, {0.5f, 0.5f, 0.5f});
    auto* rb = box->Object()->AddComponent<Rigidbody>();
    rb->Mass = mass;
    rb->UseGravity = false;
    return rb;
  }
};

struct BlastCase {
  const char* name;
  Vec3 piece;
  float upwards;
  Vec3 expectedVelocity;
};

class ExplosionTest : public RigidbodyTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionTest, ImpulseFallsOffLinearlyAwayFromTheCentre) {
  const BlastCase& c = GetParam();
  Rigidbody* rb = Piece(c.piece);
  // Strength 10, radius 6, mass 2: the speed is 5 × (1 - distance / 6).
  rb->AddExplosionForce(10, {0, 0, 0}, 6, c.upwards, ForceMode::Impulse);
  EXPECT_TRUE(Near(rb->Velocity(), c.expectedVelocity, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Blasts, ExplosionTest,
                         ::testing::Values(BlastCase{"halfway", {3, 0, 0}, 0, {2.5f, 0, 0}},
                                           BlastCase{"near", {0, 0, -1.5f}, 0, {0, 0, -3.75f}},
                                           // Pushed from a point 3 below the centre: up and out at 45°.
                                           BlastCase{"lifted", {3, 0, 0}, 3, Vec3{1, 1, 0}.Normalized() * 2.5f},
                                           BlastCase{"onTheRim", {6, 0, 0}, 0, {0, 0, 0}},
                                           BlastCase{"beyond", {0, 7, 0}, 0, {0, 0, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RigidbodyTest, ImpulseRightAfterDetachingAndSwitchingOnActsAtTheNewPlace) {
  // Debris waits switched off under its barrel; the blast detaches, switches on and throws it.
  SceneObject* barrel = Object("barrel", {10, 0, 0});
  SceneObject* piece = Object("piece", {11, 0, 0}, barrel);
  piece->SetActive(false);
  piece->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* rb = piece->AddComponent<Rigidbody>();
  rb->UseGravity = false;
  Step();
  barrel->SetPosition({20, 0, 0});  // the piece is now at x = 21
  piece->SetParent(nullptr, true);
  piece->SetActive(true);
  rb->AddExplosionForce(10, {20, 0, 0}, 4, 0, ForceMode::Impulse);
  EXPECT_TRUE(Near(rb->Velocity(), {7.5f, 0, 0}, 1e-3f));
  Step(5);
  EXPECT_NEAR(piece->Position().x, 21 + 7.5f * 0.1f, 0.02f);
}

TEST_F(RigidbodyTest, DynamicBodiesFallAndRestOnStaticColliders) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
  auto* rb = crate->Object()->AddComponent<Rigidbody>();
  Step(150);  // 3 s
  EXPECT_NEAR(crate->Object()->Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->Object()->Position().x, 0.0f, 0.01f);
  // The collider follows the written-back pose for queries.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.HitCollider, crate);
  EXPECT_NEAR(hit.Point.y, 1.0f, 0.05f);
  EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayWhereTheirTransformPutsThem) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider* platform = Box("platform", {0, 3, 0});
  Kinematic(platform);
  Step(20);
  EXPECT_NEAR(platform->Object()->Position().y, 3.0f, 1e-5f);
  // Switching to dynamic at run time hands it to the simulation.
  platform->Object()->GetComponent<Rigidbody>()->IsKinematic = false;
  Step(20);
  EXPECT_LT(platform->Object()->Position().y, 2.8f);
}

TEST_F(RigidbodyTest, ChildCollidersOfADynamicBodyMoveWithIt) {
  SceneObject* body = Object("body", {0, 10, 0});
  body->AddComponent<BoxCollider>();
  body->AddComponent<Rigidbody>();
  SphereCollider* ball = Sphere("ball", {2, 10, 0}, 0.5f, body);
  Step(25);  // 0.5 s of free fall: about 1.2 units down
  float fallen = 10 - body->Position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_NEAR(ball->Object()->Position().y, body->Position().y, 1e-4f);
  EXPECT_EQ(Physics::OverlapSphere(ball->Object()->Position(), 0.1f).size(), 1u);
}
}  // namespace
