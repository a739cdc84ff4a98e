/*
 * Checks what a ray reports: the nearest collider, and the distance, point and normal of the hit.
 * The tests build a small scene through the fixture, mostly along the z axis, so that expected
 * distances follow from positions and half sizes. One RaycastHit is often passed to several casts
 * in a row, so each cast must overwrite what the last one left. The parameterised suite runs one
 * off-centre ray against each shape and rotation.
 */
#include <cmath>

#include "PhysicsFixture.h"

::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance) {
  // Compares the length of the difference, so the tolerance limits the whole vector and not each
  // component. The default tolerance stands in the header's declaration and may not be repeated
  // here.
  if (Vec3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

namespace {
class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, HitsTheNearestOfSeveralCollidersAlongTheRay) {
  Box("far", {0, 0, 15});
  Box("near", {0, 0, 5});
  Box("middle", {0, 0, 10});
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out in world units: the near box's face
  // is at 5 - 0.5 = 4.5. The boxes are created out of order, so creation order cannot give the
  // right answer by chance.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "near");
  EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);
  EXPECT_TRUE(Near(hit.Point, {0, 0, 4.5f}));
  EXPECT_TRUE(Near(hit.Normal, {0, 0, -1}));
}

TEST_F(RaycastTest, LayerMaskSkipsCollidersOnOtherLayers) {
  Box("wallLayer3", {0, 0, 5}, {1, 1, 1}, 3);
  Box("defaultLayer", {0, 0, 10});
  RaycastHit hit;
  // The nearer box is on layer 3, so with only bit 0 in the mask the ray must go through it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::LayerBit(0)));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "defaultLayer");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::LayerBit(3)));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "wallLayer3");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::LayerBit(7)));
}

TEST_F(RaycastTest, MissGivesTheEmptyResult) {
  Box("side", {5, 0, 5});
  RaycastHit hit;
  // Filled with stale values first, so the checks below prove that a miss clears them.
  hit.Distance = 3;
  hit.Point = hit.Normal = {1, 1, 1};
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.HitCollider, nullptr);
  EXPECT_EQ(hit.Point, Vec3::Zero());
  EXPECT_EQ(hit.Normal, Vec3::Zero());
  EXPECT_EQ(hit.Distance, 0.0f);
  // A direction of zero length counts as a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::Zero(), hit));
}

TEST_F(RaycastTest, UnlimitedLengthReachesFarColliders) {
  Box("distant", {0, 0, 40000}, {10, 10, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity));
  // The face is at 40000 - 5 = 39995. Floats of this size are about 0.004 apart, hence the wider
  // tolerance.
  EXPECT_NEAR(hit.Distance, 39995.0f, 0.05f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1000.0f));
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesOutOfIt) {
  Box("around", {0, 0, 0}, {4, 4, 4});
  Box("beyond", {0, 0, 10});
  RaycastHit hit;
  // The ray leaves the first box through its back face at z = 2, and that must not be reported as
  // a hit.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "beyond");
}

TEST_F(RaycastTest, RayStartingOnASurface) {
  Box("wall", {0, 0, 5}, {10, 10, 2});  // faces at z = 4 and z = 6
  Box("back", {0, 0, -10});
  RaycastHit hit;
  // Heading into the wall: hit at once.
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "wall");
  EXPECT_NEAR(hit.Distance, 0.0f, 1e-5f);
  EXPECT_TRUE(Near(hit.Normal, {0, 0, -1}));
  // Heading away from the face it sits on (a reflected ray): the wall is not hit again.
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "back");
  // A slanting ray away from the face may hit nothing, so either a miss or another collider is
  // accepted.
  bool any = Physics::Raycast({0, 0, 4}, Vec3{1, 0, -1}.Normalized(), hit);
  EXPECT_TRUE(!any || hit.HitCollider->Object()->Name() != "wall");
}

// One row of the shape suite. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct ShapeCase {
  const char* name;
  ColliderShape::Kind kind;
  Vec3 rotation;  // Euler degrees of the object
  float expectedDistance;
  Vec3 expectedNormal;
};

class RaycastShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RaycastShapeTest, HitsTheTrueSurface) {
  const ShapeCase& c = GetParam();
  SceneObject* o = Object("target", {0, 0, 10});
  o->SetEulerAngles(c.rotation);
  if (c.kind == ColliderShape::Kind::Box) {
    o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  } else if (c.kind == ColliderShape::Kind::Sphere) {
    o->AddComponent<SphereCollider>()->SetRadius(1);
  } else {
    auto* cap = o->AddComponent<CapsuleCollider>();
    cap->SetRadius(1);
    // With radius 1 the caps are centred 1 unit either side of the object's centre.
    cap->SetHeight(4);
  }
  RaycastHit hit;
  // Slightly off the axis so spheres and caps are hit off-centre too.
  ASSERT_TRUE(Physics::Raycast({0.3f, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Distance, c.expectedDistance, 1e-3f);
  EXPECT_TRUE(Near(hit.Normal, c.expectedNormal, 2e-3f));
  EXPECT_NEAR(hit.Normal.Magnitude(), 1.0f, 1e-4f);
}

// A ray 0.3 off the axis of a unit sphere at z = 10 meets it sqrt(1 - 0.09) = 0.954 before the
// centre, at 9.046.
const float kCap = 10 - std::sqrt(1 - 0.09f);
// The turned box has its near edge at 10 - 1.414 = 8.586, and its face recedes at 45 degrees, so
// 0.3 to the side the ray travels 0.3 further, to 8.886. For the capsule along the ray, the near
// cap is centred at z = 9, which takes 1 off kCap.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapeTest,
    ::testing::Values(ShapeCase{"box", ColliderShape::Kind::Box, {0, 0, 0}, 9, {0, 0, -1}},
                      ShapeCase{"boxTurned45", ColliderShape::Kind::Box, {0, 45, 0}, 10 - std::sqrt(2.0f) + 0.3f,
                                Vec3{1, 0, -1}.Normalized()},
                      ShapeCase{"sphere", ColliderShape::Kind::Sphere, {0, 0, 0}, kCap, {0.3f, 0, -std::sqrt(0.91f)}},
                      // Lying along z: the ray meets the lower cap 2 units before the centre.
                      ShapeCase{"capsuleAlongRay", ColliderShape::Kind::Capsule, {90, 0, 0}, kCap - 1,
                                {0.3f, 0, -std::sqrt(0.91f)}},
                      // Standing: the ray meets the cylinder's side.
                      ShapeCase{"capsuleStanding", ColliderShape::Kind::Capsule, {0, 0, 0}, kCap,
                                {0.3f, 0, -std::sqrt(0.91f)}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RaycastTest, TriggersAreHitUnlessTheGlobalSettingSaysOtherwise) {
  MakeTrigger(Box("trigger", {0, 0, 5}));
  Box("solid", {0, 0, 10});
  RaycastHit hit;
  // The first cast relies on triggers being hit by default.
  EXPECT_TRUE(Physics::QueriesHitTriggers());
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "trigger");
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.HitCollider->Object()->Name(), "solid");
  // The same setting governs overlap queries: the sphere lies inside the trigger and far from the
  // solid box, so nothing is left to find.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.5f).size(), 0u);
}

TEST_F(RaycastTest, FollowsMovesResizesAndSwitchingOff) {
  BoxCollider* box = Box("mover", {0, 0, 5});
  RaycastHit hit;
  box->Object()->SetPosition({0, 0, 20});  // moved by hand, no physics step in between
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Distance, 19.5f, 1e-4f);

  box->SetSize({1, 1, 9});
  // The centre moves to z = 20 - 1 = 19 and the half length is 4.5, which puts the near face at
  // 14.5.
  box->SetCenter({0, 0, -1});
  Step();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Distance, 14.5f, 1e-4f);

  // Disabling the component and deactivating its object must each hide the collider on their own,
  // and undoing both must bring it back.
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->SetEnabled(true);
  box->Object()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->Object()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RaycastTest, ScaledObjectsScaleTheirColliders) {
  BoxCollider* box = Box("scaled", {0, 0, 10});
  // The half length grows from 0.5 to 2, so the face moves from 9.5 to 8.
  box->Object()->SetLocalScale({1, 1, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Distance, 8.0f, 1e-4f);
  EXPECT_TRUE(Near(box->WorldBounds().Size(), {1, 1, 4}));
}
}  // namespace
