#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/physics/BoxCollider.h"
#include "flow/ShotChooser.h"
#include "shell/ShellPath.h"
#include "support/RuntimeFixture.h"

namespace {
constexpr int kWallLayer = 8;

float YawDegrees(Vec3 v) { return std::atan2(v.x, v.z) * 180.0f / std::numbers::pi_v<float>; }

// A field like the game's at its scale: side walls at x = +-100, a back wall at z = 300, a catcher
// at the launcher (on the wall layer, as the keep's home mark is) and a block straight ahead that
// hides the far units from a direct shot.
class ShotChooserTest : public RuntimeFixture {
 protected:
  ShotChooserTest() {
    Wall({100.5f, 0, 125}, {1, 40, 360});
    Wall({-100.5f, 0, 125}, {1, 40, 360});
    Wall({0, 0, 300.5f}, {202, 40, 1});
    catcher = runtime.CreateObject("Catcher");
    catcher->SetLayer(kWallLayer);
    catcher->SetTag("catcher");
    catcher->AddComponent<BoxCollider>()->SetSize({20, 40, 20});
    launcher.from = {0, 0, 12};
    launcher.origin = {0, 0, 0};
    launcher.wallLayer = 1 << kWallLayer;
    launcher.bounceCount = 2;
    launcher.speed = 260;
    launcher.reach = 1;
  }
  void Wall(Vec3 centre, Vec3 size, const std::string& tag = "Untagged") {
    SceneObject* o = runtime.CreateObject("Wall");
    o->SetPosition(centre);
    o->SetLayer(kWallLayer);
    o->SetTag(tag);
    o->AddComponent<BoxCollider>()->SetSize(size);
  }
  void Block() { Wall({0, 0, 100}, {80, 40, 10}); }
  // Small units and a thin shell, so that a shot counts only when it is close to the mark.
  static ShotChooser::Unit Standing(Vec3 at) {
    ShotChooser::Unit u;
    u.position = at;
    u.radius = 2;
    return u;
  }

  ShotChooser::Launcher launcher;
  SceneObject* catcher = nullptr;
};
}  // namespace

TEST_F(ShotChooserTest, FollowsTheShellsBouncesAndEndsAtTheCatcher) {
  // Up the field at 45 degrees: the right wall at (100, 112), the mirror turn up to the back wall
  // at (-88, 300); the bounces are spent there and the way home ends on the catcher round the
  // launcher.
  ShellPath::Leg legs[8];
  const int n = ShellPath::Follow({0, 0, 12}, Vec3{1, 0, 1}.Normalized(), 2, {0, 0, 0}, 1 << kWallLayer, legs, 8);
  ASSERT_EQ(n, 3);
  EXPECT_NEAR(legs[0].to.x, 100, 0.01f);
  EXPECT_NEAR(legs[0].to.z, 112, 0.01f);
  EXPECT_NEAR(legs[1].to.x, -88, 0.01f);
  EXPECT_NEAR(legs[1].to.z, 300, 0.01f);
  EXPECT_FALSE(legs[1].home);
  EXPECT_TRUE(legs[2].home);
  EXPECT_LT(legs[2].to.Magnitude(), 15.0f);  // on the catcher box (half size 10) round the origin
}

TEST_F(ShotChooserTest, TakesTheBounceThatPassesThreeUnitsTheBlockHides) {
  Block();
  // The three units lie in a row on the leg after the right wall for a launch at the mirror image
  // of (60, 200) in that wall, (140, 200) seen from (0, 12): yaw atan(140 / 188) = 36.7 degrees.
  // The block stops every direct shot, and no other flight lines them up.
  const Vec3 wall{100, 0, 12 + 100 * 188.0f / 140.0f};
  const Vec3 towards = (Vec3{60, 0, 200} - wall).Normalized();
  std::vector<ShotChooser::Unit> units = {Standing(wall + towards * 20.0f), Standing(wall + towards * 45.0f),
                                          Standing({60, 0, 200})};
  const ShotChooser::Choice c = ShotChooser::Best(launcher, units, {});
  EXPECT_EQ(c.hits, 3);
  EXPECT_NEAR(YawDegrees(c.direction), 36.7f, 1.0f);
  // The straight shot at the near unit is stopped by the block.
  EXPECT_EQ(ShotChooser::Score(launcher, (Vec3{60, 0, 200} - launcher.from).Normalized(), {units[2]}, {}).hits, 0);
}

TEST_F(ShotChooserTest, AimsWhereAWalkingUnitWillBeWhenTheShellGetsThere) {
  // Walking across the field at 40 units a second; the shell, at 260, needs 0.53 s to reach
  // z = 150, by when the unit has moved 21 units to the right: yaw -7.8 instead of -16.2 degrees. One bounce: every flight goes to
  // a wall and straight home, so only a shot at the unit meets it.
  launcher.bounceCount = 1;
  ShotChooser::Unit walker = Standing({-40, 0, 150});
  walker.path = {{200, 0, 150}};
  walker.speed = 40;
  const ShotChooser::Choice c = ShotChooser::Best(launcher, {walker}, {});
  ASSERT_EQ(c.hits, 1);
  const float now = YawDegrees(Vec3{-40, 0, 138});
  const float ahead = YawDegrees(Vec3{-40 + 40 * 138.0f / 260.0f, 0, 138});
  EXPECT_NEAR(YawDegrees(c.direction), ahead, 1.5f);
  // The shot at where it stands now misses.
  EXPECT_EQ(ShotChooser::Score(launcher, Vec3{-40, 0, 138}.Normalized(), {walker}, {}).hits, 0);
  EXPECT_GT(std::fabs(now - ahead), 5.0f);
}

TEST_F(ShotChooserTest, SetsOffTheBarrelWhoseBlastReachesTheCrowd) {
  Block();
  // Three units huddle behind the block, out of every leg's reach but inside the barrel's blast;
  // a lone unit stands in the open to the left. The barrel's blast is worth more.
  std::vector<ShotChooser::Unit> units = {Standing({-5, 0, 112}), Standing({5, 0, 112}), Standing({0, 0, 118}),
                                          Standing({-80, 0, 60})};
  ShotChooser::Tool barrel;
  barrel.position = {50, 0, 112};
  barrel.blastCentre = barrel.position;
  barrel.blastRadius = 60;
  const ShotChooser::Choice c = ShotChooser::Best(launcher, units, {barrel});
  EXPECT_EQ(c.tools, 1);
  EXPECT_GE(c.hits, 3);
}

TEST_F(ShotChooserTest, NothingWithinReachGivesNoDirection) {
  Block();
  // Hidden right behind the block, where no leg passes.
  const ShotChooser::Choice c = ShotChooser::Best(launcher, {Standing({0, 0, 110})}, {});
  EXPECT_EQ(c.hits, 0);
  EXPECT_EQ(c.direction.SqrMagnitude(), 0.0f);
}

TEST(UnitForecast, WalksItsPathAtItsSpeedAndStopsAtTheEnd) {
  ShotChooser::Unit u;
  u.position = {0, 0, 0};
  u.path = {{10, 0, 0}, {10, 0, 10}};
  u.speed = 5;
  EXPECT_EQ(u.At(1), (Vec3{5, 0, 0}));
  EXPECT_EQ(u.At(3), (Vec3{10, 0, 5}));
  EXPECT_EQ(u.At(10), (Vec3{10, 0, 10}));
}

TEST_F(ShotChooserTest, AFlightWithNoWayHomeIsNeverChosen) {
  // Without the catcher the way home from any wall runs on into the front wall, which blocks it,
  // so every flight bounces on for good: even a shot straight through a unit is not taken.
  runtime.Destroy(catcher);
  Wall({0, 0, -50.5f}, {202, 40, 1});
  Step();
  const ShotChooser::Unit unit = Standing({0, 0, 150});
  EXPECT_LT(ShotChooser::Score(launcher, {0, 0, 1}, {unit}, {}).score, -1e6f);
  const ShotChooser::Choice c = ShotChooser::Best(launcher, {unit}, {});
  EXPECT_EQ(c.direction.SqrMagnitude(), 0.0f);
  EXPECT_EQ(c.hits, 0);
}

TEST_F(ShotChooserTest, AUnitIsHurtOncePerPassNotOncePerLegItIsInside) {
  // Two bounces straight up the field: the back wall sends the shell straight back down onto the
  // catcher. A unit halfway is passed on the way up and again on the way down; one standing at
  // the back wall, where the first leg ends and the second begins, is entered once.
  const struct {
    const char* where;
    Vec3 at;
    int hits;
  } cases[] = {{"halfway, passed twice", {0, 0, 150}, 2}, {"at the bounce, entered once", {0, 0, 298}, 1}};
  for (const auto& c : cases) {
    ShotChooser::Unit unit = Standing(c.at);
    unit.hitPoints = 5;
    EXPECT_EQ(ShotChooser::Score(launcher, {0, 0, 1}, {unit}, {}).hits, c.hits) << c.where;
  }
}

TEST_F(ShotChooserTest, TheKillBonusComesWithTheLastHitPoint) {
  // Hit and kill weights alone: a unit passed twice (see above) with two hit points is killed,
  // one with three is not.
  const ShotChooser::Weights weights{1.0f, 10.0f, 0.0f, 0.0f};
  const struct {
    int hitPoints;
    float score;
  } cases[] = {{2, 2 + 10 * 2}, {3, 2}, {1, 1 + 10 * 1}};
  for (const auto& c : cases) {
    ShotChooser::Unit unit = Standing({0, 0, 150});
    unit.hitPoints = c.hitPoints;
    EXPECT_FLOAT_EQ(ShotChooser::Score(launcher, {0, 0, 1}, {unit}, {}, weights).score, c.score) << c.hitPoints << " hit points";
  }
}

TEST_F(ShotChooserTest, TheWayHomeThroughTheWallJustMetIsBlockedByIt) {
  // A pillar at x 40.25..60.35, z 140.245..160.015. Up to the back wall at x = X, then down
  // onto the pillar's far face at (X + 139.985 X / 288, 160.015): the bounces are spent there,
  // and the way home runs back through the pillar itself, so the shell bounces off it once more,
  // up the field again. Uneven sizes and a dozen points on that face, since where the met point
  // rounds to decides whether a way home cast from the point itself starts in the pillar or on it.
  Wall({50.3f, 0, 150.13f}, {20.1f, 40, 19.77f});
  for (float x = 27.5f; x <= 33.0f; x += 0.5f) {
    ShellPath::Leg legs[8];
    const int n = ShellPath::Follow({0, 0, 12}, Vec3{x, 0, 288}.Normalized(), 2, {0, 0, 0}, 1 << kWallLayer, legs, 8);
    ASSERT_GE(n, 3) << "back wall at x = " << x;
    EXPECT_NEAR(legs[1].to.x, x + 139.985f * x / 288, 0.01f) << "back wall at x = " << x;
    EXPECT_NEAR(legs[1].to.z, 160.015f, 0.001f) << "back wall at x = " << x;
    EXPECT_FALSE(legs[2].home) << "back wall at x = " << x;
    EXPECT_NEAR(legs[2].to.z, 300, 0.01f) << "back wall at x = " << x << ": the leg after the pillar goes back up";
    EXPECT_TRUE(legs[n - 1].home) << "back wall at x = " << x;
  }
}

TEST_F(ShotChooserTest, AnArmouredUnitCountsOnlyForLegsAfterABounceSoTheBestShotBanks) {
  // 30 degrees right: the first leg passes the unit, then the shell bounces off the right wall
  // (z 185) and the back wall (x 34) and heads home far from it.
  const Vec3 aimed{0.5f, 0, std::sqrt(3.0f) / 2};
  ShotChooser::Unit plain = Standing(launcher.from + aimed * 60.0f);
  ShotChooser::Unit armoured = plain;
  armoured.armoured = true;
  EXPECT_EQ(ShotChooser::Score(launcher, aimed, {plain}, {}).hits, 1);
  EXPECT_EQ(ShotChooser::Score(launcher, aimed, {armoured}, {}).hits, 0);

  const ShotChooser::Choice best = ShotChooser::Best(launcher, {armoured}, {});
  ASSERT_GT(best.direction.SqrMagnitude(), 0.5f) << "no shot found";
  EXPECT_EQ(best.hits, 1);
  EXPECT_GT(std::fabs(YawDegrees(best.direction) - 30.0f), 3.0f) << "the choice is the straight shot that glances off";
}
