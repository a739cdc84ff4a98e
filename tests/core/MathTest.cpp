/*
 * Pins down the conventions of the vector, rotation and colour types: tolerances, the order and
 * direction of turns, and what happens to degenerate input such as a zero direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Colour.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"

namespace {
// Allows 1e-4 on each axis, wider than Vec3's own ==, which already fails at a distance of 2e-5.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Vec3, NormalisingBelowTheThresholdGivesZero) {
  EXPECT_EQ(Vec3(0.000009f, 0, 0).Normalized(), Vec3::Zero());
  ExpectNear(Vec3(0.00002f, 0, 0).Normalized(), Vec3(1, 0, 0));
  ExpectNear(Vec3(3, 0, 4).Normalized(), Vec3(0.6f, 0, 0.8f));
}

TEST(Vec3, EqualityUsesSquaredDistanceBelowOneTenBillionth) {
  EXPECT_TRUE(Vec3(1, 2, 3) == Vec3(1, 2, 3.000009f));   // 8.1e-11 squared
  EXPECT_FALSE(Vec3(1, 2, 3) == Vec3(1, 2, 3.00002f));   // 4e-10 squared
}

// The result is v - 2(v·n)n. In the first case v·n is -1, so (1, 0, 1) + 2(0, 0, -1) = (1, 0, -1).
TEST(Vec3, ReflectMirrorsAboutTheNormal) {
  ExpectNear(Vec3::Reflect({1, 0, 1}, {0, 0, -1}), {1, 0, -1});
  ExpectNear(Vec3::Reflect({0.6f, 0, 0.8f}, {-1, 0, 0}), {-0.6f, 0, 0.8f});
}

TEST(Quat, EulerAppliesZThenXThenY) {
  // A point on x: z by 90 turns it to y, then x by 90 turns y to z, then y by 90 turns z to x.
  ExpectNear(Quat::Euler(90, 90, 90) * Vec3(1, 0, 0), Quat::Euler(0, 90, 0) * (Quat::Euler(90, 0, 0) * (Quat::Euler(0, 0, 90) * Vec3(1, 0, 0))));
  // The check above uses Euler on both sides and so would pass with a turn reversed; these three
  // fix the direction of turn about each axis.
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3(1, 0, 0));
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3(0, -1, 0));
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3(0, 1, 0));
}

// Rotations are compared, not angles, since different angles can mean the same rotation: -45 about
// x may come back as 315.
TEST(Quat, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{10, 20, 30}, {-45, 180, 0}, {80, 270, 15}, {0, 0, 0}, {0, 359, 0}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    EXPECT_TRUE(Quat::Euler(q.EulerAngles()) == q) << e.x << "," << e.y << "," << e.z;
  }
}

// Length does not matter, as (0, 0, -2) shows. Straight up is parallel to world up, which leaves
// the roll open, so only the forward direction is checked there.
TEST(Quat, LookRotationLooksAlongTheDirectionWithWorldUp) {
  ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
  ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Up(), {0, 1, 0});
  ExpectNear(Quat::LookRotation({0, 0, -2}) * Vec3::Forward(), {0, 0, -1});
  ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
  EXPECT_TRUE(Quat::LookRotation(Vec3::Zero()) == Quat::Identity());
}

TEST(Quat, NlerpTakesTheShorterWayAndClampsTheFactor) {
  Quat a = Quat::Euler(0, 10, 0);
  Quat b = Quat::Euler(0, 350, 0);
  // Negating all four parts keeps the rotation but flips the sign of the dot product with a, so
  // one of b and neg needs the sign correction to go the short way.
  Quat neg{-b.x, -b.y, -b.z, -b.w};
  // Halfway between 10 and 350 the short way is 0, whichever sign b carries.
  EXPECT_NEAR(Quat::Angle(Quat::Nlerp(a, b, 0.5f), Quat::Identity()), 0.0f, 0.05f);
  EXPECT_NEAR(Quat::Angle(Quat::Nlerp(a, neg, 0.5f), Quat::Identity()), 0.0f, 0.05f);
  EXPECT_TRUE(Quat::Nlerp(a, b, 3.0f) == b);
  EXPECT_TRUE(Quat::Nlerp(a, b, -1.0f) == a);
}

// Red, green and blue have different end values, so a mix-up among them would show.
TEST(Colour, LerpsEveryChannel) {
  Colour c = Colour::LerpUnclamped({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 0.5f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(c.b, 0.125f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
}
