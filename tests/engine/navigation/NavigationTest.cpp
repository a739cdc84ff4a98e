/*
 * Runs navigation end to end in a real Runtime: surfaces are built from the box colliders in the
 * scene, then agents walk on them while simulated time passes, and the tests judge positions,
 * velocities, paths and error texts. The order matters: boxes go in first, then the surfaces are
 * built, then agents are made and sent off, and nothing moves until Seconds runs the runtime. An
 * agent and a surface belong together through the same AgentTypeID, 0 for small units and 1 for
 * big ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/navigation/Navigation.h"
#include "core/physics/BoxCollider.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"

namespace {
// A 40 x 40 floor with its top at y = 0, and surfaces for small (radius 0.5) and big (1.2) units.
class NavigationTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so no objects, surfaces or agents carry over
  // from one test to the next.
  Runtime rt;
  // Both stay null until BuildSurfaces runs; a test that makes its own surface leaves at least one
  // of them null.
  NavMeshSurface* small = nullptr;
  NavMeshSurface* big = nullptr;

  // The size is the full extent around the centre: the floor, 1 high at y = -0.5, has its top at
  // 0. Set the role before a surface is built, since the build goes by it.
  BoxCollider* Box(const char* name, Vec3 center, Vec3 size, NavRole role = NavRole::Obstacle) {
    SceneObject* o = rt.CreateObject(name);
    o->SetPosition(center);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->Nav = role;
    return box;
  }
  void SetUp() override { Box("floor", {0, -0.5f, 0}, {40, 1, 40}, NavRole::Walkable); }
  // ASSERT_TRUE works only in functions returning void, so the surfaces are handed over through
  // the members.
  void BuildSurfaces() {
    SceneObject* o = rt.CreateObject("surfaces");
    small = o->AddComponent<NavMeshSurface>();
    small->CellSize = 0.2f;
    big = o->AddComponent<NavMeshSurface>();
    big->CellSize = 0.2f;
    big->AgentTypeID = 1;
    big->AgentRadius = 1.2f;
    ASSERT_TRUE(small->Build());
    ASSERT_TRUE(big->Build());
  }
  NavMeshAgent* Agent(const char* name, Vec3 at, int type = 0) {
    SceneObject* o = rt.CreateObject(name);
    o->SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->AgentTypeID = type;
    // Matches the radius of the surface with the same type, so the agent's size and the mesh's
    // clearance agree.
    a->Radius = type == 0 ? 0.5f : 1.2f;
    a->Speed = 4;
    a->Acceleration = 20;
    return a;
  }
  void Seconds(float s) { rt.RunSeconds(s, Runtime::kFixedDeltaTime); }
  // Leaves out y, so a small height difference between mesh and floor does not count as distance.
  static float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(NavigationTest, AgentWalksAroundAnObstacleToTheClosestPointOfABox) {
  Box("wall", {-2, 1.5f, 0}, {28, 3, 1});  // from x = -16 to 12
  // Its near face is at z = 12 - 2 = 10. As an obstacle it would keep the mesh an agent's radius,
  // 0.5, off that face, and the agent could not come within 0.3 of the target.
  BoxCollider* base = Box("base", {0, 0.5f, 12}, {6, 1, 4}, NavRole::Ignore);
  BuildSurfaces();
  NavMeshAgent* agent = Agent("walker", {0, 0, -10});
  Vec3 target = base->ClosestPoint(agent->Object()->Position());
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_NEAR(target.z, 10.0f, 1e-4f);

  float widest = 0;
  // At most 1000 steps of 0.02 s, 20 s in all; the way round is about 33 units, some 8 s at speed
  // 4.
  for (int i = 0; i < 1000 && FlatDistance(agent->Object()->Position(), target) > 0.3f; ++i) {
    Seconds(0.02f);
    Vec3 p = agent->Object()->Position();
    // The wall reaches 16 to the left of the start but only 12 to the right, so the shorter way is
    // to the right, where x is positive.
    widest = std::max(widest, p.x);
    // The wall is 0.5 deep on either side of z = 0; the agent's radius would keep its centre 1.0
    // away, and 0.9 leaves 0.1 of tolerance.
    ASSERT_FALSE(p.x > -16.5f && p.x < 12.5f && std::fabs(p.z) < 0.9f) << "walked into the wall at x " << p.x;
  }
  EXPECT_LT(FlatDistance(agent->Object()->Position(), target), 0.3f);
  EXPECT_GT(widest, 12.0f);  // round the open end of the wall
  EXPECT_NEAR(agent->Object()->Position().y, 0.0f, 0.25f);
}

TEST_F(NavigationTest, SpeedZeroHoldsTheAgentWithoutStoppingIt) {
  BuildSurfaces();
  NavMeshAgent* agent = Agent("walker", {0, 0, -10});
  agent->SetDestination({0, 0, 10});
  Seconds(1);
  Vec3 before = agent->Object()->Position();
  // Speed 4 is reached after 0.2 s and 0.4 units; the other 0.8 s add 3.2, so the agent is near z
  // = -6.4.
  EXPECT_GT(before.z, -8.0f);
  agent->Speed = 0;
  // One step for the new speed to take hold before the resting place is noted.
  Seconds(0.02f);
  Vec3 held = agent->Object()->Position();
  Seconds(2);
  EXPECT_LT(FlatDistance(agent->Object()->Position(), held), 1e-4f);
  EXPECT_FALSE(agent->IsStopped);
  // Restoring the speed must be enough: the destination is not set again.
  agent->Speed = 4;
  Seconds(1);
  EXPECT_GT(agent->Object()->Position().z, held.z + 1.0f);
}

TEST_F(NavigationTest, ALoweredSpeedTakesEffectAtTheNextStep) {
  BuildSurfaces();
  NavMeshAgent* agent = Agent("walker", {0, 0, -10});
  agent->SetDestination({0, 0, 10});
  Seconds(1);
  ASSERT_GT(agent->Velocity().Magnitude(), 3.5f);  // at its top speed of 4
  agent->Speed = 1;
  Seconds(0.02f);  // one step; braking from 4 at 20 a second squared alone would take 0.15 s
  EXPECT_LE(agent->Velocity().Magnitude(), 1.0f + 1e-4f);
  EXPECT_GT(agent->Velocity().Magnitude(), 0.5f);  // still walking
}

TEST_F(NavigationTest, IsStoppedHaltsAndClearingItWalksOn) {
  BuildSurfaces();
  NavMeshAgent* agent = Agent("walker", {0, 0, -10});
  agent->SetDestination({0, 0, 10});
  Seconds(1);
  agent->IsStopped = true;
  Seconds(1);  // braking
  Vec3 halted = agent->Object()->Position();
  Seconds(1);
  EXPECT_LT(FlatDistance(agent->Object()->Position(), halted), 0.01f);
  agent->IsStopped = false;
  // About 16 units are left, 4 s at full speed, which leaves time for speeding up again.
  Seconds(5);
  EXPECT_LT(FlatDistance(agent->Object()->Position(), {0, 0, 10}), 0.3f);
}

TEST_F(NavigationTest, AReactivatedPooledAgentStartsAtItsNewPlace) {
  BuildSurfaces();
  NavMeshAgent* agent = Agent("pooled", {-10, 0, -10});
  agent->SetDestination({-10, 0, 10});
  Seconds(1);
  SceneObject* o = agent->Object();
  o->SetActive(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  Seconds(0.5f);
  // Taken from the pool again: switched on, placed, sent off, all before the next step.
  o->SetActive(true);
  // Placed only after being switched on: an agent that joined the mesh on activation would start
  // from its old spot, near z = -6.4 at x = -10.
  o->SetPosition({10, 0, -10});
  agent->SetDestination({10, 0, 10});
  Seconds(0.02f);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_LT(FlatDistance(o->Position(), {10, 0, -10}), 0.3f);
  Seconds(6);
  EXPECT_LT(FlatDistance(o->Position(), {10, 0, 10}), 0.3f);
}

TEST_F(NavigationTest, BigAgentsKeepTheirOwnClearance) {
  // A wall with a 1.6-wide gap at x = 0 that small units pass and big units cannot; big units
  // go round the wall's end at x = 14 instead.
  Box("wallLeft", {-10.4f, 1.5f, 0}, {19.2f, 3, 1});
  // The left wall runs from x = -20, the floor's edge, to -0.8 and the right one from 0.8 to 14,
  // so the right end is the only way round.
  Box("wallRight", {7.4f, 1.5f, 0}, {13.2f, 3, 1});
  BuildSurfaces();
  std::vector<Vec3> smallPath, bigPath;
  ASSERT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, 0, smallPath));
  ASSERT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, 1, bigPath));
  auto widest = [](const std::vector<Vec3>& path) {
    float x = 0;
    for (Vec3 c : path) x = std::max(x, std::fabs(c.x));
    return x;
  };
  EXPECT_LT(widest(smallPath), 0.5f);
  EXPECT_GT(widest(bigPath), 14.0f);

  NavMeshAgent* unit = Agent("bigUnit", {0, 0, -5}, 1);
  unit->SetDestination({0, 0, 5});
  // 15 s, enough for 60 units; the detour is about 35.
  for (int i = 0; i < 750; ++i) {
    Seconds(0.02f);
    Vec3 p = unit->Object()->Position();
    ASSERT_FALSE(std::fabs(p.x) < 1.5f && std::fabs(p.z) < 1.0f) << "a big unit squeezed through the gap";
  }
  EXPECT_LT(FlatDistance(unit->Object()->Position(), {0, 0, 5}), 0.5f);
}

TEST_F(NavigationTest, AgentsOfOneSurfaceAvoidEachOther) {
  BuildSurfaces();
  NavMeshAgent* a = Agent("a", {0, 0, -8});
  // The 0.1 offset keeps the two from meeting exactly head on.
  NavMeshAgent* b = Agent("b", {0.1f, 0, 8});
  a->SetDestination({0, 0, 8});
  b->SetDestination({0.1f, 0, -8});
  float closest = 100;
  for (int i = 0; i < 400; ++i) {
    Seconds(0.02f);
    closest = std::min(closest, FlatDistance(a->Object()->Position(), b->Object()->Position()));
  }
  EXPECT_GT(closest, 0.8f);  // radii 0.5 each
  EXPECT_LT(FlatDistance(a->Object()->Position(), {0, 0, 8}), 0.5f);
}

TEST_F(NavigationTest, ACrowdHoldsAsManyAgentsAsItsSurfaceAllowsAndRefusesTheRest) {
  SceneObject* o = rt.CreateObject("surface");
  small = o->AddComponent<NavMeshSurface>();
  // Set before Build, so that the surface is built with this limit.
  small->MaxAgents = 2;
  ASSERT_TRUE(small->Build());
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
  NavMeshAgent* first = Agent("first", {-5, 0, 0});
  NavMeshAgent* second = Agent("second", {0, 0, 0});
  NavMeshAgent* third = Agent("third", {5, 0, 0});
  Seconds(0.1f);
  Log::RemoveSink(sink);
  EXPECT_TRUE(first->IsOnNavMesh());
  EXPECT_TRUE(second->IsOnNavMesh());
  EXPECT_FALSE(third->IsOnNavMesh());
  // The third agent goes on waiting through several steps, yet the message may appear only once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "NavMeshAgent on 'third' found its crowd full"), 1);

  first->Object()->SetActive(false);  // its place goes to the one waiting
  Seconds(0.02f);
  EXPECT_TRUE(third->IsOnNavMesh());
}

TEST_F(NavigationTest, BuildWithoutAWalkableColliderFailsAndKeepsNothing) {
  // The floor from SetUp is the only box so far, so this takes away the one walkable collider.
  rt.FindFirst<BoxCollider>()->Nav = NavRole::Obstacle;
  auto* surface = rt.CreateObject("surface")->AddComponent<NavMeshSurface>();
  EXPECT_FALSE(surface->Build());
  EXPECT_FALSE(surface->HasData());
  NavMeshAgent* agent = Agent("lost", {0, 0, 0});
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));  // kept for when a surface appears
  Seconds(0.1f);
  EXPECT_FALSE(agent->IsOnNavMesh());
}

TEST_F(NavigationTest, AGridPastTheBoundOrACellOfNoSizeIsRefusedAtOnceKeepingTheBuiltSurface) {
  BuildSurfaces();
  const int polygons = small->PolygonCount();
  // 40 x 40 at 0.01: 4000 x 4000 cells and more, past the bound; built, it would take minutes.
  small->CellSize = 0.01f;
  EXPECT_FALSE(small->Build());
  // Only the leading 4 is matched, since the exact cell count may be somewhat above 4000.
  EXPECT_NE(small->BuildError().find("a grid of 4"), std::string::npos) << small->BuildError();
  EXPECT_NE(small->BuildError().find("cells a surface may have: raise CellSize"), std::string::npos) << small->BuildError();
  EXPECT_TRUE(small->HasData());
  EXPECT_EQ(small->PolygonCount(), polygons);
  for (float cell : {0.0f, -2.0f}) {
    small->CellSize = cell;
    EXPECT_FALSE(small->Build()) << "cell size " << cell;
    EXPECT_EQ(small->BuildError(), "the cell size and cell height must be above 0");
  }
  small->CellSize = 0.2f;
  EXPECT_TRUE(small->Build());
  // A successful build clears the error left by the refused ones.
  EXPECT_EQ(small->BuildError(), "");
}
}  // namespace

namespace {
TEST_F(NavigationTest, DebugViewShowsSurfacesAndPathsAhead) {
  BuildSurfaces();
  std::vector<DebugLine> surfaceOnly;
  Navigation::CollectDebugLines(surfaceOnly);
  EXPECT_GT(surfaceOnly.size(), 4u);
  NavMeshAgent* agent = Agent("walker", {0, 0, -10});
  agent->SetDestination({5, 0, 10});
  Seconds(0.1f);
  std::vector<DebugLine> withPath;
  Navigation::CollectDebugLines(withPath);
  // Must be an ASSERT: the next check indexes the first line after the surface's own, which relies
  // on path lines following the surface lines.
  ASSERT_GT(withPath.size(), surfaceOnly.size());
  // The path ahead starts at the agent.
  EXPECT_LT(Vec3::Distance(withPath[surfaceOnly.size()].From, agent->Object()->Position()), 1e-3f);
  // The straight way is about 20.6 units, and 0.1 s covers only a fraction of one.
  EXPECT_GT(agent->RemainingDistance(), 15.0f);
}
}  // namespace
