/*
 * Checks sphere overlap queries, closest points, world bounds and debug lines on shapes whose
 * answers can be worked out by hand. The tests place colliders and query them straight away, with
 * no physics step between, so they also require queries to see new colliders and changed sizes at
 * once.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace {
class OverlapTest : public PhysicsTest {};

TEST_F(OverlapTest, CountsEveryColliderOfABodyInsideTheSphere) {
  SceneObject* body = Object("body", {0, 0, 0});
  body->AddComponent<Rigidbody>()->IsKinematic = true;
  body->AddComponent<BoxCollider>();
  Sphere("partA", {0.5f, 0, 0}, 0.3f, body);
  Sphere("partB", {-0.5f, 0, 0}, 0.3f, body);
  // Spans y 0.5 to 1.5, so it is within reach of the query sphere; the box at x = 5 starts at 4.5
  // and is not.
  Box("onOtherLayer", {0, 1, 0}, {1, 1, 1}, 9);
  Box("outside", {5, 0, 0});

  std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 1.5f);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->Object()->Name());
  // In registration order, on all layers, one entry per collider.
  EXPECT_EQ(names, (std::vector<std::string>{"body", "partA", "partB", "onOtherLayer"}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.5f, ~Physics::LayerBit(9)).size(), 3u);
}

TEST_F(OverlapTest, UsesExactShapesNotBounds) {
  SceneObject* o = Object("turned", {0, 0, 0});
  o->SetEulerAngles({0, 45, 0});
  o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  // Inside the turned box's bounds (which reach x = 1.414) but clear of the box itself.
  EXPECT_TRUE(Physics::OverlapSphere({1.3f, 0, 1.3f}, 0.3f).empty());
  // The turned box's edge reaches x = 1.414 on the axis, so a centre at x = 1.3 lies inside it.
  EXPECT_EQ(Physics::OverlapSphere({1.3f, 0, 0}, 0.3f).size(), 1u);
  // Touching counts.
  Sphere("ball", {0, 0, 10}, 1);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 12}, 1).size(), 1u);
}

TEST_F(OverlapTest, ClosestPointAndBounds) {
  BoxCollider* box = Box("box", {10, 0, 0}, {2, 4, 2});
  // The offset is added to the object's position: y runs from 1 - 2 = -1 to 1 + 2 = 3.
  box->SetCenter({0, 1, 0});
  EXPECT_TRUE(Near(box->ClosestPoint({0, 0, 0}), {9, 0, 0}));
  EXPECT_TRUE(Near(box->ClosestPoint({10.5f, 2, 0.5f}), {10.5f, 2, 0.5f}));  // inside gives itself
  EXPECT_TRUE(Near(box->WorldBounds().Min, {9, -1, -1}));
  EXPECT_TRUE(Near(box->WorldBounds().Max, {11, 3, 1}));

  auto* cap = Object("capsule", {0, 0, 0})->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.5f);
  // The height includes both round ends, so the top is at 1.5 and the straight side runs from y =
  // -1 to 1.
  cap->SetHeight(3);
  EXPECT_TRUE(Near(cap->ClosestPoint({0, 10, 0}), {0, 1.5f, 0}));
  EXPECT_TRUE(Near(cap->ClosestPoint({3, 0.5f, 0}), {0.5f, 0.5f, 0}));
  EXPECT_TRUE(Near(cap->WorldBounds().Size(), {1, 3, 1}));
}
}  // namespace

namespace {
TEST_F(PhysicsTest, DebugViewOutlinesEveryColliderInItsKindsColour) {
  Box("wall", {0, 0, 0}, {2, 2, 2});
  MakeTrigger(Box("zone", {5, 0, 0}));
  std::vector<DebugLine> lines;
  Physics::CollectDebugLines(lines);
  ASSERT_EQ(lines.size(), 24u);  // twelve edges per box
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_LE(std::max(std::fabs(lines[i].From.x), std::fabs(lines[i].To.x)), 1.0f + 1e-4f);
    EXPECT_FALSE(lines[i].Tint == lines[12].Tint);
  }
  EXPECT_NEAR(lines[12].From.x, 4.5f, 1e-4f);
}
}  // namespace
